/*
 * Holds the behaviour of several independent toys that spin, slide or follow a path. Some push a
 * physics body and leave the motion to it, others set the transform directly from the finger, and
 * one runs down in a coroutine after a press. Sounds come either from a source on the toy, with a
 * pitch that follows the motion, or from the board's shared channel. References left unset are
 * looked up on the toy's own object in Start, so the handlers still check them for null.
 */
#include "Tinyvale/Games/BusyBoard/Spinners/Spinners.h"

#include <algorithm>
#include <cmath>

#include "Tinyvale/Games/BusyBoard/Common/BoardAudio.h"
#include "Tinyvale/Games/BusyBoard/Common/BusyBoardGame.h"
#include "core/PluginManager.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/path/CurvePath.h"
#include "engine/physics/Rigidbody2D.h"

using namespace BusyBoard::Common::Scripts;

namespace {
// A reference that was set beforehand wins; the result is empty when the object has no such
// component.
template <class T> engine::Ref<T> Own(engine::Component* c, const engine::Ref<T>& set) {
    return set ? set : engine::Ref<T>(c->gameObject()->GetComponent<T>());
}
} // namespace

void RotaryAudioPlayer::Start() {
    _rigidbody2D = Own(this, _rigidbody2D);
    _audioSource = Own(this, _audioSource);
    if (!_audioSource) return;
    _audioSource->SetClip(_audioClip);
    _audioSource->SetLoop(true);
    _audioSource->SetPitch(0);
    // Like every toy's own source, it keeps quiet while the app's sounds are off.
    _audioSource->SetMute(!SoundsSwitchOn());
    // The loop runs from the start at pitch 0, and LateUpdate makes it heard by raising the pitch
    // with the spin.
    _audioSource->Play();
}

void RotaryAudioPlayer::LateUpdate() {
    if (!_rigidbody2D || !_audioSource || maxAngularVelocity <= 0) return;
    // Half of maxAngularVelocity gives pitch 0.5. There is no upper cap, so a faster spin goes
    // above 1.
    _audioSource->SetPitch(std::fabs(_rigidbody2D->angularVelocity()) / maxAngularVelocity);
}

void FidgetSpinner::Start() { _rigidbody2D = Own(this, _rigidbody2D); }

void FidgetSpinner::OnBeginDrag(engine::ui::PointerEventData& e) { startPos = e.position; }

void FidgetSpinner::OnDrag(engine::ui::PointerEventData& e) {
    engine::Vec2 u = startPos - e.position;
    float len = u.Length();
    // Only the direction from the drag's start counts, not its length: a finger 30 left and 40
    // below gives u.x = 0.6, and so does one twice as far. Near the start the vector becomes zero,
    // which avoids dividing by a tiny length and adds no torque.
    u = len > 1e-5f ? u * (1.f / len) : engine::Vec2{};
    if (_rigidbody2D) _rigidbody2D->AddTorque(u.x * _rotationSpeed * engine::kPi / 180.f);
}

void SteeringRotate::OnPointerDown(engine::ui::PointerEventData&) { held_ = true; }

void SteeringRotate::Update() {
    // Held from the press on the wheel until the finger lifts, wherever it goes meanwhile (a drag that
    // begins cancels the press for the event system, not for the wheel).
    if (!held_) return;
    if (!engine::Input::GetMouseButton(0)) {
        held_ = false;
        return;
    }
    // The minus sign makes a movement to the right turn the wheel clockwise.
    float turn = -engine::Input::GetAxis("Mouse X") * _rotationSpeed * engine::kPi / 180.f;
    if (turn != 0) transform()->Rotate({0, 0, turn}, true);
}

void RotateObjectAndSlowDown::Start() {
    if (_AudioSource) _AudioSource->SetMute(!SoundsSwitchOn());
    audioSource = Own(this, audioSource);
    if (audioSource) {
        audioSource->SetClip(rotatingSound);
        audioSource->SetLoop(true);
    }
}

void RotateObjectAndSlowDown::OnPointerDown(engine::ui::PointerEventData&) {
    // The running routine must stop first, or two would turn the object and share the same speed
    // field.
    if (rotationRoutine) {
        StopCoroutine(rotationRoutine);
        ResetSound();
    }
    // Each press reverses the direction and starts again at full speed.
    isRotatingForward = !isRotatingForward;
    rotationRoutine = StartCoroutine(RotateObject(isRotatingForward));
    PlaySoundWithLoop();
}

engine::Routine RotateObjectAndSlowDown::RotateObject(bool forward) {
    speed = rotationSpeed;
    // The speed falls evenly, so a spin lasts rotationSpeed / decelerationRate: 360 slowed by 120
    // a second takes 3 seconds and covers about 540 degrees. A rate of 0 keeps it turning until
    // the next press.
    while (speed > 0) {
        const float dt = engine::Time::deltaTime();
        transform()->Rotate({0, 0, (forward ? 1.f : -1.f) * speed * dt});
        speed -= decelerationRate * dt;
        // The pitch slides from maxPitch at full speed down to minPitch at rest; with 0.5 and 1.5,
        // half speed gives 1.0.
        if (audioSource && rotationSpeed > 0)
            audioSource->SetPitch(minPitch + (maxPitch - minPitch) * std::clamp(speed / rotationSpeed, 0.f, 1.f));
        if (speed < 0) {
            speed = 0;
            ResetSound();
        }
        co_await engine::NextFrame();
    }
    rotationRoutine = {};
}

void RotateObjectAndSlowDown::ResetSound() {
    if (audioSource && audioSource->isPlaying()) audioSource->Stop();
}

void RotateObjectAndSlowDown::PlaySoundWithLoop() {
    if (audioSource && !audioSource->isPlaying()) audioSource->Play();
}

void DoorLockController::OnBeginDrag(engine::ui::PointerEventData&) {
    _startPositionX = PrimaryFingerPoint().x;
    _startLocalX = transform()->localPosition().x;
}

void DoorLockController::OnDrag(engine::ui::PointerEventData&) {
    // From where the latch was at the drag start, by the finger's offset since: it follows the finger.
    float x = _startLocalX + (PrimaryFingerPoint().x - _startPositionX);
    engine::Vec3 p = transform()->localPosition();
    // The latch moves between DELTA_X and 0, so DELTA_X must not be positive, as std::clamp needs
    // ordered bounds. From -0.2, a finger 0.5 to the right gives 0.3, held at 0.
    transform()->SetLocalPosition({std::clamp(x, DELTA_X, 0.f), p.y, 0});
}

void ZipController::Start() {
    _animation = Own(this, _animation);
    if (!_animation || !animationClip) return;
    if (!_animation->GetClip(animationClip->name)) _animation->AddClip(animationClip);
    _animation->Play(animationClip->name);
    // The clip is playing but frozen at speed 0, so its time moves only when OnDrag sets it.
    if (auto* state = _animation->GetState(animationClip->name)) state->speed = 0;
}

void ZipController::OnBeginDrag(engine::ui::PointerEventData&) { FireBoardEvent(transform()); }

void ZipController::OnDrag(engine::ui::PointerEventData& e) {
    if (!zip || !leftPoint || !rightPoint) return;
    const float left = leftPoint->position().x, right = rightPoint->position().x;
    // Keeps the bounds in order for the clamp and the width below above zero.
    if (right <= left) return;
    const float x = std::clamp(FingerPoint(e.position).x, left, right);
    engine::Vec3 p = zip->position();
    zip->SetPosition({x, p.y, p.z});
    // With ends at -2 and 2, a finger at 1 gives t = 0.75: a clip of 2 seconds is posed at 1.5,
    // and the click's pitch is 1.075.
    const float t = (x - left) / (right - left);
    if (_animation && animationClip)
        if (auto* state = _animation->GetState(animationClip->name)) {
            state->time = t * animationClip->length();
            _animation->Sample();
        }
    const float pitch = t / 10 + 1;
    auto click = [&] {
        if (auto* s = Sounds()) s->PlaySound(_zipSound, 1, pitch, false);
    };
    // Clicks once per soundDelta travelled, at most once per event. With a step of 0.1 and the
    // mark at 0.2, t = 0.35 clicks and moves the mark to 0.3; the next click needs more than 0.4
    // or less than 0.2, so a trembling finger stays silent.
    if (t > currentSoundPercent + soundDelta) {
        click();
        currentSoundPercent += soundDelta;
    } else if (t < currentSoundPercent - soundDelta) {
        click();
        currentSoundPercent -= soundDelta;
    }
}

void VehicleController::Start() { _rigidbody = Own(this, _rigidbody); }

engine::Vec3 VehicleController::GetNearestPositionOnPath(engine::Vec2 position) const {
    if (!curvePath) return engine::Vec3(position, 0);
    engine::Vec3 p = curvePath->GetPointAtDistance(curvePath->GetClosestDistanceAlongPath(engine::Vec3(position, 0)));
    return {p.x, p.y, 0};
}

float VehicleController::GetRotationOnPath(engine::Vec2 position) const {
    if (!curvePath) return 0;
    return curvePath->GetAngleAtDistance(curvePath->GetClosestDistanceAlongPath(engine::Vec3(position, 0)));
}

void VehicleController::OnBeginDrag(engine::ui::PointerEventData&) {
    if (_rigidbody) _rigidbody->SetGravityScale(0);
    if (auto* s = Sounds()) s->PlaySoundWithLoop(_moveSound);
    FireBoardEvent(transform());
}

void VehicleController::OnDrag(engine::ui::PointerEventData& e) {
    if (curvePath) {
        const engine::Vec3 p(FingerPoint(e.position), 0);
        const float fingerAt = curvePath->GetClosestDistanceAlongPath(p);
        // Distance along the road from car to finger, taken before the car moves, so its sign
        // tells the direction of the push. With maxDifference 2, a car at 5 follows a finger at
        // 6.5 but ignores one at 9, which stops it jumping to a distant stretch of road.
        const float a = fingerAt - curvePath->GetClosestDistanceAlongPath(transform()->position());
        if (-maxDifference < a && a < maxDifference) {
            engine::Vec3 at = curvePath->GetPointAtDistance(fingerAt);
            // z kept, so the car stays in front of its road.
            transform()->SetPosition({at.x, at.y, transform()->position().z});
            // Its up axis along the road, forwards or backwards as it is pushed.
            if (applyRotation) SetWorldAngle(transform(), curvePath->GetAngleAtDistance(fingerAt) + (a >= 0 ? -90.f : 90.f));
        }
    }
    // Called even when the car did not move, so the sound lasts while the finger keeps dragging.
    KeepSoundAlive();
}

void VehicleController::OnEndDrag(engine::ui::PointerEventData&) {
    // Gravity returns to 1, whatever scale the body had before the drag.
    if (_rigidbody) _rigidbody->SetGravityScale(1);
    if (auto* s = Sounds()) {
        s->StopSound();
        s->ResetSoundsAudioHandler();
    }
    // The pause still due would otherwise reach whatever sound the channel plays next.
    StopPendingPause();
}
