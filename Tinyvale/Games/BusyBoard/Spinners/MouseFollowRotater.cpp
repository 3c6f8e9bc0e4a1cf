/*
 * Measures the angle a finger sweeps around a pivot between drag events, and either adds it to the
 * object's angle or applies it to the body as torque. In physics mode a press starts a timer that
 * brakes and freezes the body, and the start of a drag cancels it. FixedUpdate caps the free spin
 * before it derives the pitch from it.
 */
#include "Tinyvale/Games/BusyBoard/Spinners/MouseFollowRotater.h"

#include <cmath>

#include "Tinyvale/Games/BusyBoard/Common/BoardAudio.h"
#include "Tinyvale/Games/BusyBoard/Common/BusyBoardGame.h"
#include "Tinyvale/Games/BusyBoard/Common/DialBase.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"

using namespace BusyBoard::Common::Scripts;

engine::Vec2 MouseFollowRotater::FromPivot() const {
    engine::Vec2 centre = pivot ? pivot->position().xy() : transform()->position().xy();
    return PrimaryFingerPoint() - centre;
}

float MouseFollowRotater::PitchFor(float angularVelocity, float minAngularVelocityForAudio) {
    float pitch = std::fabs(angularVelocity) / maxAngularVelocity + 0.6f;
    // The threshold is a fraction of the top spin, not a speed: 0.05 silences spins below about 43
    // degrees a second. Above it the pitch runs from 0.65 to 1.6 at top spin.
    return pitch < minAngularVelocityForAudio + 0.6f ? 0.f : pitch;
}

void MouseFollowRotater::Start() {
    if (!_rigidbody2D) _rigidbody2D = engine::Ref<engine::Rigidbody2D>(gameObject()->GetComponent<engine::Rigidbody2D>());
    if (!playAudio) return;
    if (!_audioSource) _audioSource = engine::Ref<engine::AudioSource>(gameObject()->GetComponent<engine::AudioSource>());
    if (_audioSource) {
        _audioSource->SetPitch(0);
        _audioSource->SetMute(!SoundsSwitchOn());
    }
}

void MouseFollowRotater::FixedUpdate() {
    if (!_rigidbody2D) return;
    const float spin = _rigidbody2D->angularVelocity();
    if (freeRotation && std::fabs(spin) > maxAngularVelocity)
        _rigidbody2D->SetAngularVelocity(std::copysign(maxAngularVelocity, spin));
    // The velocity is read again so that the pitch follows the capped spin.
    if (playAudio && _audioSource) _audioSource->SetPitch(PitchFor(_rigidbody2D->angularVelocity(), minAngularVelocityForAudio));
}

engine::Routine MouseFollowRotater::Stopper() {
    co_await engine::WaitForSeconds(STOP_AFTER_TIME);
    if (_rigidbody2D) {
        _rigidbody2D->SetAngularVelocity(0);
        _rigidbody2D->SetFreezeRotation(true);
    }
    // Clearing the handle keeps a later press from stopping a routine that has already ended.
    StopperRoutine = {};
}

void MouseFollowRotater::OnPointerDown(engine::ui::PointerEventData&) {
    if (!freeRotation) return;
    if (StopperRoutine) StopCoroutine(StopperRoutine);
    StopperRoutine = StartCoroutine(Stopper());
}

void MouseFollowRotater::OnPointerUp(engine::ui::PointerEventData&) {
    if (freeRotation && _rigidbody2D) _rigidbody2D->SetFreezeRotation(false);
}

void MouseFollowRotater::OnBeginDrag(engine::ui::PointerEventData&) {
    if (freeRotation && _rigidbody2D) _rigidbody2D->SetFreezeRotation(false);
    startVector = engine::Vec3(FromPivot(), 0);
    if (StopperRoutine) StopCoroutine(StopperRoutine);
    StopperRoutine = {};
    FireBoardEvent(transform());
}

void MouseFollowRotater::OnDrag(engine::ui::PointerEventData&) {
    engine::Vec2 d = FromPivot();
    float delta = engine::SignedAngle(startVector.xy(), d);
    if (freeRotation) {
        if (_rigidbody2D) _rigidbody2D->AddTorque(delta * rotationPower);
    } else {
        // The current angle is read afresh each time, so a limit another component put on it after
        // the last event is kept.
        SetWorldAngle(transform(), WorldAngle(transform()) + delta);
    }
    startVector = engine::Vec3(d, 0);
}
