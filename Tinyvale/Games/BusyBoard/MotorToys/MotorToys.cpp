/*
 * Drives two spinning toys and a sand clock. A tap on a spinning toy picks a target speed, and its
 * SpinRamp moves the body's spin and the sound's pitch there in small steps from the present spin.
 * A tap on the clock turns it over, then starts its sand levels and the falling stream together; a
 * level that fills reports the end, which stops the stream and lets the clock be tapped again.
 * FanController and the clock ignore taps while busy, whereas RecordingController accepts every
 * tap and redirects the running ramp.
 */
#include "Tinyvale/Games/BusyBoard/MotorToys/MotorToys.h"

#include <cmath>

#include "Tinyvale/Games/BusyBoard/Common/BoardAudio.h"
#include "Tinyvale/Games/BusyBoard/Common/BusyBoardGame.h"
#include "Tinyvale/Games/BusyBoard/PhysicsToys/PhysicsToys.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

using namespace BusyBoard::Common::Scripts;

namespace BusyBoard::Common::Scripts {

float SpinRamp::Next(float speed, float target, float step) {
    // The last step lands on the target itself and never passes it: from 0 to 100 by 30 gives 30,
    // 60, 90, 100. Run depends on this, since it ends on an exact float comparison. The step must
    // be above zero, or the target is never reached.
    if (step >= std::fabs(target - speed)) return target;
    return speed + (target > speed ? step : -step);
}

void SpinRamp::Start(engine::Component* owner, engine::Rigidbody2D* body, engine::AudioSource* sound, float target, float step,
                     float fullSpeed) {
    // The ramp already running stops here; the new one goes on from the spin it left.
    if (routine_ && owner_) owner_->StopCoroutine(routine_);
    // The owner is kept because a coroutine has to be stopped on the component that started it,
    // which need not be the owner of the next ramp.
    owner_ = owner;
    float start = body ? body->angularVelocity() : 0.f;
    routine_ = owner->StartCoroutine(Run(engine::Ref<engine::Rigidbody2D>(body), engine::Ref<engine::AudioSource>(sound), start,
                                         target, step, fullSpeed));
}

engine::Routine SpinRamp::Run(engine::Ref<engine::Rigidbody2D> body, engine::Ref<engine::AudioSource> sound, float start,
                              float target, float step, float fullSpeed) {
    float speed = start;
    while (true) {
        speed = Next(speed, target, step);
        // Pitch follows speed as a fraction of full speed, so half speed plays at pitch 0.5. A
        // full speed of zero leaves the pitch alone instead of dividing by it.
        if (sound && fullSpeed != 0) sound->SetPitch(speed / fullSpeed);
        if (body) body->SetAngularVelocity(speed);
        co_await engine::WaitForSeconds(kStepSeconds);
        if (speed == target) break;
    }
    routine_ = {};
}

} // namespace BusyBoard::Common::Scripts

void FanController::Start() {
    if (!_fanAudioSource) _fanAudioSource = engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
    if (_fanAudioSource) _fanAudioSource->SetMute(!SoundsSwitchOn());
}

void FanController::BladeRotation(float startSpeed, float endSpeed) {
    (void)startSpeed; // the ramp reads the present spin itself
    ramp_.Start(this, _fanRigidBody.get(), _fanAudioSource.get(), endSpeed, fanAcceleration, fanMaxSpeed);
}

void FanController::OnPointerDown(engine::ui::PointerEventData&) {
    if (!isReady) return;
    isReady = false;
    const float scale = isOpen ? 4.5f : 1.f;
    engine::Ref<FanController> self(this);
    auto done = [self] {
        if (!self) return;
        self->isReady = true;
        self->isOpen = !self->isOpen;
    };
    // The flaps move for the same second, so one callback is enough. It goes to the last flap that
    // is not null, which makes done run once and not once per flap.
    engine::Transform* last = nullptr;
    for (auto& flap : flaps)
        if (flap) last = flap.get();
    for (auto& flap : flaps) {
        if (!flap) continue;
        auto tween = engine::DoScaleY(flap.get(), scale, 1.f);
        if (flap.get() == last) tween.OnComplete(done);
    }
    if (!last) done();
    BladeRotation(_fanRigidBody ? _fanRigidBody->angularVelocity() : 0.f, isOpen ? 0.f : fanMaxSpeed);
    PlayOnce(openCloseSound);
    FireBoardEvent(transform());
}

void RecordingController::Start() {
    auto sources = GetComponents<engine::AudioSource>();
    if (!_startAudioSource && !sources.empty()) _startAudioSource = engine::Ref<engine::AudioSource>(sources[0]);
    // Sources not already assigned are taken by component order, the first as the start sound and
    // the second as the running sound whose pitch the ramp changes. Reordering the components
    // would swap them.
    if (!_middleAudioSource && sources.size() > 1) _middleAudioSource = engine::Ref<engine::AudioSource>(sources[1]);
    for (auto* s : {_startAudioSource.get(), _middleAudioSource.get()})
        if (s) s->SetMute(!SoundsSwitchOn());
}

void RecordingController::BladeRotation(float, float endSpeed) {
    ramp_.Start(this, _fanRigidBody.get(), _middleAudioSource.get(), endSpeed, fanAcceleration, fanMaxSpeed);
}

void RecordingController::OnPointerDown(engine::ui::PointerEventData&) {
    // The flag flips first, so the tests below see the new state: false spins up and plays the
    // start sound, true slows to zero.
    isOpen = !isOpen;
    float target = 0;
    if (!isOpen) {
        target = fanMaxSpeed;
        if (_startAudioSource) _startAudioSource->Play();
    }
    BladeRotation(_fanRigidBody ? _fanRigidBody->angularVelocity() : 0.f, target);
    FireBoardEvent(transform());
}

void SandLevelController::Start() {
    if (spriteMask) initialSpriteMaskScale = spriteMask->localScale();
}

void SandLevelController::Animate(float time, std::function<void()> OnComplete) {
    if (isFilling) FillSand(time, std::move(OnComplete));
    else EmptySand(time);
    isFilling = !isFilling;
}

void SandLevelController::MaskUnder(engine::Transform* pivot, engine::Vec3 pivotScale) {
    if (!spriteMask || !pivot) return;
    spriteMask->SetParent(pivot, false);
    pivot->SetLocalScale(pivotScale);
    spriteMask->SetLocalScale(initialSpriteMaskScale);
    // The offset cancels the pivot's own position, so at full scale the mask sits at the origin of
    // the pivot's parent. With the pivot at y -2 the mask lies 2 above it, at 0; at half scale it
    // is at -1. The sand thus grows from and shrinks towards the pivot.
    spriteMask->SetLocalPosition(pivot->localPosition() * -1.f);
}

void SandLevelController::FillSand(float time, std::function<void()> OnComplete) {
    if (fillPivot) {
        MaskUnder(fillPivot.get(), {1, 0, 1});
        engine::DoScaleY(fillPivot.get(), 1, time).OnComplete(std::move(OnComplete));
    } else if (OnComplete) {
        // Without a pivot there is no tween to wait for, so the end is reported at once and the
        // caller is not left waiting.
        OnComplete();
    }
    if (!pyramidPivot) return;
    // The pile under the stream: it rises with the sand, swells, and has sunk in by a little over a third of the run.
    engine::Transform* pile = pyramidPivot.get();
    engine::Vec3 p = pile->localPosition();
    pile->SetLocalPosition({p.x, -0.9f, p.z});
    engine::DoLocalMoveY(pile, 0.9f, time);
    engine::Vec3 s = pile->localScale();
    pile->SetLocalScale({s.x, 0.2f, s.z});
    // Growing takes time / 8.1 and sinking twice that, delayed until the growth is over. A run of
    // 8.1 seconds grows the pile for 1 second and flattens it over the next 2.
    const float grow = time / 2.7f / 3.f;
    engine::DoScaleY(pile, 0.6f, grow);
    engine::DoScaleY(pile, 0, time / 2.7f / 1.5f).SetDelay(grow).SetEase(engine::Ease::Linear);
}

void SandLevelController::EmptySand(float time) {
    if (pyramidPivot) {
        engine::Vec3 s = pyramidPivot->localScale();
        pyramidPivot->SetLocalScale({s.x, 0, s.z});
    }
    if (!emptyPivot) return;
    MaskUnder(emptyPivot.get(), {1, 1, 1});
    engine::DoScaleY(emptyPivot.get(), 0, time);
}

namespace BusyBoard::Scripts::SandClock {

void SandClockController::OnPointerDown(engine::ui::PointerEventData&) {
    if (!isClockReady) return;
    RotateAndPlay();
    FireBoardEvent(transform());
}

void SandClockController::RotateAndPlay() {
    isClockReady = false;
    engine::Vec3 angles = transform()->rotation().EulerAngles();
    engine::Ref<SandClockController> self(this);
    engine::DoLocalRotate(transform(), angles + engine::Vec3{0, 0, 180}, 1.f).OnComplete([self] {
        if (self) self->Animate();
    });
    PlayOnce(_sandClockFlip);
}

void SandClockController::Animate() {
    if (sandDots) {
        engine::Vec3 s = sandDots->transform()->localScale();
        // The half turn has pointed the stream the other way; negating its y scale makes it run
        // downwards again.
        sandDots->transform()->SetLocalScale({s.x, -s.y, s.z});
    }
    // The stream starts before the levels because a level without a fill pivot calls RunEnded
    // immediately, and that call must find the routine in order to stop it.
    SandDotsAnimationRoutine = StartCoroutine(SandDotsAnimation());
    engine::Ref<SandClockController> self(this);
    for (auto& bulb : sandLevelControllers)
        if (bulb) bulb->Animate(time, [self] {
            if (self) self->RunEnded();
        });
    PlayOnce(_sandAudio);
}

engine::Routine SandClockController::SandDotsAnimation() {
    if (sandDots) sandDots->size.y += 0.1f;
    co_await engine::WaitForSeconds(0.1f);
    // Each pass lengthens the stream by 0.1, waits, and starts its successor. Storing the new
    // handle lets RunEnded stop the pass that is currently waiting; an old handle would leave the
    // chain running.
    SandDotsAnimationRoutine = StartCoroutine(SandDotsAnimation());
}

void SandClockController::RunEnded() {
    isClockReady = true;
    if (SandDotsAnimationRoutine) StopCoroutine(SandDotsAnimationRoutine);
    SandDotsAnimationRoutine = {};
    if (sandDots) sandDots->size.y = 0.01f;
}

} // namespace BusyBoard::Scripts::SandClock
