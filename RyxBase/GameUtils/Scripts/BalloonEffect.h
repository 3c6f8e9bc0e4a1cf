#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

// A gentle sine bob of its object, up and down, side to side, or both with the side wobble relative so
// other code may move the object sideways meanwhile.
class BalloonEffect : public engine::Component {
public:
    enum class EffectType { Vertical = 0, Horizontal = 1, BothButMovesHorizontal = 2 };

    // Template data.
    EffectType _effectType = EffectType::Vertical;
    float _amplitude = 20;
    float _speed = 2;
    bool pause = false;

    void UpdateInitialValue(float value) { _initialValue = value; }

    void Start() override;
    void Update() override;

private:
    engine::Vec3 _targetPos{};
    float _initialValue = 0;
    float _timeOffset = 0;
    float _previousOffset = 0;
};
