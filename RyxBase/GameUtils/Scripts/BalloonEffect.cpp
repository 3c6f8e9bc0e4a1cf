/*
 * Moves its object along a sine wave around the position it had at Start. UpdateInitialValue
 * shifts the centre of the wave, and pause freezes the object while the clock runs on, so it can
 * jump on resuming.
 */
#include "RyxBase/GameUtils/Scripts/BalloonEffect.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void BalloonEffect::Start() {
    _targetPos = transform()->position();
    _initialValue = _effectType == EffectType::Horizontal ? _targetPos.x : _targetPos.y;
    // A random phase keeps several objects from bobbing in step.
    _timeOffset = engine::Random::Range(0.f, 1.f);
}

void BalloonEffect::Update() {
    if (pause) return;
    const float t = engine::Time::time() + _timeOffset;
    engine::Vec3 p = transform()->position();
    float x = p.x, y = p.y;
    switch (_effectType) {
    case EffectType::Vertical: y = _initialValue + _amplitude * std::sin(_speed * t); break;
    case EffectType::Horizontal: x = _initialValue + _amplitude * std::sin(_speed * t); break;
    case EffectType::BothButMovesHorizontal: {
        const float o = _amplitude * std::sin(2 * _speed * t);
        // Swaps last frame's offset for the new one: x = 10 with offsets 2 then 3 gives 11, so
        // sideways moves made elsewhere are kept.
        x = p.x - _previousOffset + o;
        _previousOffset = o;
        y = _initialValue + _amplitude * std::sin(_speed * t);
        break;
    }
    }
    transform()->SetPosition({x, y, _targetPos.z});
}
