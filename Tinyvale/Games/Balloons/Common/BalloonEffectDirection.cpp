/*
 * Swings a balloon around an anchor by writing its local position each frame from a sine of the
 * running time. Because the wave is added to the anchor and not to the last position, it cannot
 * drift.
 */
#include "Tinyvale/Games/Balloons/Common/BalloonEffectDirection.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void BalloonEffectDirection::Awake() { _transform = transform(); }

void BalloonEffectDirection::Start() {
    _initialPosition = _transform->localPosition();
    // Desynchronises balloons made together. It overwrites an offset set before Start.
    _timeOffset = engine::Random::Range(0.f, 1.f);
}

void BalloonEffectDirection::Update() {
    if (!canEffect) return;
    float t = engine::Time::time() + _timeOffset;
    engine::Vec3 current = _transform->localPosition();
    engine::Vec3 p = _initialPosition;
    float wave = balloonEffectAmplitude * std::sin(t * balloonEffectSpeed);
    if (balloonEffectType == BalloonDataSO::BalloonEffectType::Horizontal) {
        p.x = _initialPosition.x + wave;
        // Keeps what the mover did on the other axis; taking the anchor's value would undo the
        // rise.
        p.y = current.y;
    } else {
        p.y = _initialPosition.y + wave;
        p.x = current.x;
    }
    _transform->SetLocalPosition(p);
}

void BalloonEffectDirection::SetCanEffect(bool value) {
    canEffect = value;
    if (value) UpdateInitialPos();
}

// Asks for the transform directly, so it also works before Awake has cached it.
void BalloonEffectDirection::UpdateInitialPos() { _initialPosition = transform()->localPosition(); }

void BalloonEffectDirection::IncreaseAmplitudeOverTime(float duration, float finalAmplitude) {
    StartCoroutine(AmplitudeRamp(duration, finalAmplitude));
}

engine::Routine BalloonEffectDirection::AmplitudeRamp(float duration, float finalAmplitude) {
    balloonEffectAmplitude = 0;
    float t = 0;
    while (true) {
        co_await engine::NextFrame{};
        t += engine::Time::deltaTime();
        // Leaves before the division, so a zero duration jumps straight to the final amplitude.
        if (t >= duration) break;
        balloonEffectAmplitude = std::clamp(t / duration, 0.f, 1.f) * finalAmplitude;
    }
    balloonEffectAmplitude = finalAmplitude;
}
