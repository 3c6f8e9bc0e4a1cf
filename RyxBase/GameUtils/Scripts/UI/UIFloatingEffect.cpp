/*
 * Writes a sine offset into the element's anchored y on each update, once a starting position has
 * been taken.
 */
#include "RyxBase/GameUtils/Scripts/UI/UIFloatingEffect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

void UIFloatingEffect::Start() {
    _rectTransform = gameObject()->GetComponent<engine::ui::RectTransform>();
    // An Initialize call made before Start wins over the position found here.
    if (!_started && _rectTransform) Initialize(_rectTransform->anchoredPosition3D());
}

void UIFloatingEffect::Initialize(engine::Vec3 startingPosition) {
    if (!_rectTransform) _rectTransform = gameObject()->GetComponent<engine::ui::RectTransform>();
    _targetPos = startingPosition;
    _initialY = startingPosition.y;
    _timeOffset = engine::Random::Range(0.f, 1.f);
    _started = true;
}

void UIFloatingEffect::Update() {
    if (!_started || !_rectTransform) return;
    // With the default values y stays within 20 units of the start and one bob takes about 3.14 s;
    // the random offset keeps neighbours out of step.
    const float y = _initialY + _amplitude * std::sin(_speed * (engine::Time::time() + _timeOffset));
    _rectTransform->SetAnchoredPosition({_targetPos.x, y});
}
