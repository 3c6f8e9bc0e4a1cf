/*
 * Turns a bubble dark the first time a pointer enters or presses it, with a sound, a shake of the
 * shape, a vibration and a call to the OnPop listeners. Start looks up the components that Pop
 * uses, and Pop tests each one, so a missing sound source, counter or sprite drops just its own
 * effect.
 */
#include "Tinyvale/Games/Squishle/Common/Scripts/PopChangeBehaviour.h"

#include "Tinyvale/Games/PopIt/Common/PopLearnUtils.h"
#include "Tinyvale/Games/Pop_Learn/Common/Scripts/CountPop.h"
#include "Tinyvale/Games/Pop_Learn/Common/Scripts/PopItShapeHandler.h"
#include "core/PluginManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/tween/TransformTweens.h"

namespace Tinyvale::Games::Squishle::Common::Scripts {

using Pop_Learn::Common::Scripts::PopLearnUtils;

void PopChangeBehaviour::Start() {
    _spriteRenderer = engine::Ref<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
    if (auto* parent = transform()->parent())
        if (auto* group = parent->GetComponent<PopSpriteChange>()) DarkSprite = group->darkSprite;
    // A CountPop assigned before Start is kept; the search through the parents only fills an empty
    // one.
    if (!CountPop) CountPop = engine::Ref<Pop_Learn::Common::Scripts::CountPop>(GetComponentInParent<Pop_Learn::Common::Scripts::CountPop>());
    PopItShapeHandler = engine::Ref<Pop_Learn::Common::Scripts::PopItShapeHandler>(Pop_Learn::Common::Scripts::PopItShapeHandler::Instance());
    auto* collider = GetComponent<engine::CircleCollider2D>();
    if (!collider) collider = gameObject()->AddComponent<engine::CircleCollider2D>();
    // The bubble's sprite is one unit across in its own space: the collider covers exactly the bubble.
    collider->SetRadius(0.5f);
}

void PopChangeBehaviour::Pop() {
    // One touch can raise both pointer events, and the flag is set before the listeners run, so a
    // repeated or nested call ends here.
    if (IsPopped) return;
    IsPopped = true;
    if (auto* app = PluginManager::Instance(); app && PopItShapeHandler) {
        if (VariesPopSound()) app->PlaySoundWithVariation(PopItShapeHandler->popSound);
        else app->PlaySound(PopItShapeHandler->popSound);
    }
    // The shake moves the CountPop's object, not this bubble.
    if (auto* shape = CountPop.get()) engine::DoShakeScale(shape->transform(), kShakeSeconds, engine::Vec3{0.01f, 0.01f, 0}, 1, 0, true);
    if (auto* r = _spriteRenderer.get(); r && DarkSprite) r->sprite = DarkSprite;
    OnPop.Invoke();
    PopLearnUtils::Vibrate();
}

} // namespace Tinyvale::Games::Squishle::Common::Scripts
