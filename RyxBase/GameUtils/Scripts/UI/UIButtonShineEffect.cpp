/*
 * Gives the button's image a private material, then loops a tween sequence over that material's
 * shine position and the button's scale. Awake has to run before Animate, which does nothing
 * without the material. The sequence is killed on destruction because its callbacks hold a plain
 * pointer into that material.
 */
#include "RyxBase/GameUtils/Scripts/UI/UIButtonShineEffect.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

void UIButtonShineEffect::Awake() {
    auto* image = gameObject()->GetComponent<engine::ui::Image>();
    if (!image) return;
    // Its own copy, so buttons that share a material shine independently.
    _newMaterial = image->material ? std::make_shared<engine::Material>(*image->material) : engine::Material::Create("UIShine");
    _newMaterial->shineEnabled = true;
    image->material = _newMaterial;
}

void UIButtonShineEffect::Animate() {
    if (!_newMaterial) return;
    if (_animSequence) {
        _animSequence.Restart();
        return;
    }
    engine::Material* m = _newMaterial.get();
    _animSequence = engine::Sequence::Create();
    // One cycle lasts three seconds: back to 0, a one-second sweep to 1 with the punch alongside,
    // then two seconds of rest.
    _animSequence.AppendCallback([m] { m->SetFloat(SHINE_PROPERTY, 0); })
        .Append(engine::Tweens::To([m] { return m->GetFloat(SHINE_PROPERTY); }, [m](float v) { m->SetFloat(SHINE_PROPERTY, v); }, 1.f,
                                   ANIM_DURATION))
        .Join(engine::DoPunchScale(transform(), {0.1f, 0.1f, 0.1f}, ANIM_DURATION, 2, 1))
        .AppendInterval(kRestSeconds)
        .SetLoops(-1)
        .SetTarget(this);
}

void UIButtonShineEffect::OnDestroy() { _animSequence.Kill(); }
