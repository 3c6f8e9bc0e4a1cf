/*
 * Sizes an object from the main camera's view and then has its AnchorToSide place it. Awake starts
 * a coroutine that can first measure the collider at unit scale, then applies the scale and, after
 * a short wait, calls Anchor, whose result may depend on the scaled box.
 */
#include "RyxBase/GameTemplates/UtilityScripts/AutoScale.h"

#include <algorithm>

#include "RyxBase/GameTemplates/UtilityScripts/AnchorToSide.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"

namespace RyxBase::GameTemplates::UtilityScripts {

void AutoScale::Awake() { StartCoroutine(ScaleRoutine()); }

engine::Routine AutoScale::ScaleRoutine() {
    if (_getSizeFromBoxCollider) {
        transform()->SetLocalScale({1, 1, 1});
        // The collider's world bounds follow the reset scale only after a step.
        co_await engine::NextFrame{};
        if (_boxCollider) {
            engine::Vec3 s = _boxCollider->bounds().size();
            _size = {s.x, s.y};
        }
    }
    ApplyScale();
    co_await engine::WaitForSecondsRealtime(0.1f);
    if (auto* anchor = gameObject()->GetComponent<AnchorToSide>()) anchor->Anchor();
}

void AutoScale::ApplyScale() {
    engine::Camera* cam = engine::Camera::main();
    // The size check also keeps the divisions below from dividing by zero.
    if (!cam || _size.x <= 0 || _size.y <= 0) return;
    const float h = cam->orthographicSize;
    const float w = 2 * h * cam->aspect() / _size.x;
    const float v = 2 * h / _size.y;
    // With h = 5, aspect 0.5 and a size of 10 by 8, w is 0.5 and v is 1.25; a match of 0.5 gives
    // 0.875 before _scalePercent.
    const float s = (w + (v - w) * std::clamp(_matchWidthOrHeight, 0.f, 1.f)) * _scalePercent;
    _scaleValue = std::clamp(s, _minScale, _maxScale);
    transform()->SetLocalScale({_scaleValue, _scaleValue, _scaleValue});
}

} // namespace RyxBase::GameTemplates::UtilityScripts
