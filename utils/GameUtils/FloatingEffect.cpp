/*
 * Two components bob their object along a sine wave around the height they recorded in Awake. Each
 * LateUpdate computes the offset afresh from the game time instead of adding to the last one, so
 * rounding errors don't build up.
 */
#include "utils/GameUtils/FloatingEffect.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace NUX::GameUtils {

// The result stays within plus or minus amplitude and need not start at the centre: amplitude 1,
// speed 1, startTime 0 at t = 0 gives sin(1), about 0.84.
float FloatingOffset(float amplitude, float speed, float startTime, float t) {
    return amplitude * std::sin(speed * t + startTime + amplitude);
}

void FloatingEffect2D::Awake() {
    _targetPos = transform()->position();
    _originalY = _targetPos.y;
}

void FloatingEffect2D::LateUpdate() {
    _targetPos.y = _originalY + FloatingOffset(amplitude, speed, startTime, engine::Time::time());
    // Writes the whole position stored in Awake, so sideways movement made elsewhere is
    // overwritten every frame.
    transform()->SetPosition(_targetPos);
}

bool FloatingEffect2D::CopyFieldsFrom(const engine::Component& other) {
    auto* o = dynamic_cast<const FloatingEffect2D*>(&other);
    if (!o) return false;
    amplitude = o->amplitude, speed = o->speed, startTime = o->startTime;
    return true;
}

void FloatingEffectUI::Awake() {
    _rectTransform = dynamic_cast<engine::ui::RectTransform*>(transform());
    if (_rectTransform) _targetPos = _rectTransform->anchoredPosition();
    _originalY = _targetPos.y;
}

void FloatingEffectUI::LateUpdate() {
    if (!_rectTransform) return;
    _targetPos.y = _originalY + FloatingOffset(amplitude, speed, startTime, engine::Time::time());
    _rectTransform->SetAnchoredPosition(_targetPos);
}

bool FloatingEffectUI::CopyFieldsFrom(const engine::Component& other) {
    auto* o = dynamic_cast<const FloatingEffectUI*>(&other);
    if (!o) return false;
    amplitude = o->amplitude, speed = o->speed, startTime = o->startTime;
    return true;
}

} // namespace NUX::GameUtils
