/*
 * Holds the settings of the wobble, which stays off until SetCanEffect(true) anchors it at the
 * current local position. Move the balloon elsewhere on the swinging axis later and
 * UpdateInitialPos must follow, or the next frame pulls it back.
 */
#pragma once
#include "Tinyvale/Games/Balloons/Common/BalloonDataSO.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"

namespace engine { class Transform; }

// A sine wobble on one axis around an anchor; the other axis is left to the mover.
class BalloonEffectDirection : public engine::Component {
public:
    BalloonDataSO::BalloonEffectType balloonEffectType = BalloonDataSO::BalloonEffectType::Vertical;
    // Angular speed in the sine: 2 gives a full swing about every 3.14 seconds.
    float balloonEffectSpeed = 0;
    float balloonEffectAmplitude = 0;
    bool canEffect = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    void SetCanEffect(bool value);
    void UpdateInitialPos();
    // Calls compound: two calls with 2 make both values four times as large.
    void SpeedModifierMethod(float m) {
        balloonEffectSpeed *= m;
        balloonEffectAmplitude *= m;
    }
    // Call after Start, which draws its own offset.
    void SetTimeOffset(float offset) { _timeOffset = offset; }
    void SetBalloonEffectType(BalloonDataSO::BalloonEffectType t) { balloonEffectType = t; }
    void SetBalloonEffectSpeed(float s) { balloonEffectSpeed = s; }
    void SetBalloonEffectAmplitude(float a) { balloonEffectAmplitude = a; }
    void IncreaseAmplitudeOverTime(float duration, float finalAmplitude);
    engine::Vec3 initialPosition() const { return _initialPosition; }

private:
    engine::Routine AmplitudeRamp(float duration, float finalAmplitude);
    engine::Transform* _transform = nullptr;
    engine::Vec3 _initialPosition{};
    float _timeOffset = 0;
};
