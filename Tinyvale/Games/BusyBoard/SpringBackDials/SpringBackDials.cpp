/*
 * Winds a sprung dial by finger and runs it back to rest on release, for a telephone plate and a
 * pump lever. At Start a handle copies the pivot and stop from its singleton controller and
 * measures how far it may turn. A drag adds the finger's angle change about the pivot to the
 * plate's angle and clamps it. Letting go passes the plate to a chain of tweens, and new drags are
 * refused until the last one clears _returning.
 */
#include "Tinyvale/Games/BusyBoard/SpringBackDials/SpringBackDials.h"

#include "Tinyvale/Games/BusyBoard/Common/BoardAudio.h"
#include "Tinyvale/Games/BusyBoard/Common/BusyBoardGame.h"
#include "core/PluginManager.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/Tweens.h"

using namespace BusyBoard::Common::Scripts;
using BusyBoard::SpringBackDials::AudioClipPtr;

namespace BusyBoard::SpringBackDials {

// The stop is taken to lie clockwise of the handle, so a counter-clockwise (positive) angle is
// rewritten as the long way round. A telephone hole at 240 degrees with the stop at -62 measures
// 58, which becomes -302.
float HandleMin(engine::Vec2 handle, engine::Vec2 pivot, engine::Vec2 limit) {
    float a = engine::SignedAngle(handle - pivot, limit - pivot);
    return a > 0 ? a - 360 : a;
}

void SpringBackPlate::Return(engine::Component& owner, float degreesToRotate, std::function<void()> done) {
    _returning = true;
    Step(engine::Ref<engine::Component>(&owner), degreesToRotate, std::move(done));
}

// One call plays one tween and its completion starts the next, so the plate may run past rest
// before finish snaps it. With a factor of 30 and 32 degrees to go, 328 turns to 358 with 2 left,
// then to 388 with -28 left, and finish writes 0.
void SpringBackPlate::Step(engine::Ref<engine::Component> owner, float degreesToRotate, std::function<void()> done) {
    if (!owner) return;
    engine::Transform* plate = owner->transform();
    auto finish = [this, owner, done] {
        if (!owner) return;
        SetLocalAngle(owner->transform(), 0);
        // Lowered before done runs, so the callback already finds the plate free.
        _returning = false;
        if (done) done();
    };
    if (rotationFactor <= 0) {
        finish();
        return;
    }
    // One step counter-clockwise from where the plate stands.
    const float from = LocalAngle(plate), factor = rotationFactor;
    // Held on the heap because both tween callbacks use it after this function has returned.
    auto progress = std::make_shared<float>(0.f);
    engine::Tweens::To([progress] { return *progress; },
                       [progress, owner, from, factor](float p) {
                           *progress = p;
                           if (owner) SetLocalAngle(owner->transform(), from + factor * p);
                       },
                       1.f, factor * rotationTimePerDegree)
        .SetTarget(plate)
        .OnComplete([this, owner, degreesToRotate, done, finish] {
            float left = degreesToRotate - rotationFactor;
            if (left >= 0) Step(owner, left, done);
            else finish();
        });
}

} // namespace BusyBoard::SpringBackDials

namespace {
void LoopShared(const AudioClipPtr& clip) {
    if (auto* s = Sounds()) s->PlaySoundWithLoop(clip);
}
void PlayShared(const AudioClipPtr& clip) {
    if (auto* s = Sounds()) s->PlaySound(clip);
}
void ResetShared() {
    if (auto* s = Sounds()) s->ResetSoundsAudioHandler();
}
engine::Vec2 At(const engine::Ref<engine::Transform>& t) { return t ? t->position().xy() : engine::Vec2{}; }
// How far a plate stands from rest, read as the Part's dials read it: 360 at rest.
float FromRest(const engine::Transform* plate) { return std::fabs(LocalAngle(plate) - 360.f); }
} // namespace

// Telephone.

void TelephoneButtonController::Start() {
    if (auto* rotor = TelephoneRotorController::Instance()) {
        pivot = rotor->pivot;
        limit = rotor->limit;
    }
    max = 0;
    // Has to be measured while the plate is at rest: the hole rides on the plate, so a later
    // reading would shrink the range.
    min = BusyBoard::SpringBackDials::HandleMin(transform()->position().xy(), At(pivot), At(limit));
}

void TelephoneButtonController::OnBeginDrag(engine::ui::PointerEventData&) {
    auto* rotor = TelephoneRotorController::Instance();
    // Latched for the whole drag: one begun during the run back stays ignored even if the plate
    // comes to rest meanwhile.
    _dragging = rotor && !rotor->IsReturning();
    if (!_dragging) return;
    startPos = PrimaryFingerPoint() - At(pivot);
    LoopShared(rotor->_rotationAudio);
    FireBoardEvent(transform());
}

void TelephoneButtonController::OnDrag(engine::ui::PointerEventData&) {
    auto* rotor = TelephoneRotorController::Instance();
    if (!_dragging || !rotor) return;
    engine::Vec2 d = PrimaryFingerPoint() - At(pivot);
    float delta = engine::SignedAngle(startPos, d);
    // Moved on before the direction test, so a rejected backward stretch is not charged against
    // the next clockwise movement.
    startPos = d;
    if (delta > 0) return; // the dial winds clockwise only
    float a = LocalAngle(rotor->transform()) + delta;
    // A plate at 350 with a delta of -5 gives 345, which becomes -15 and so fits the range from
    // min to 0.
    if (a > 0) a -= 360;
    SetWorldAngle(rotor->transform(), engine::mathf::Clamp(a, min, max));
    KeepSoundAlive();
}

void TelephoneButtonController::OnEndDrag(engine::ui::PointerEventData&) {
    auto* rotor = TelephoneRotorController::Instance();
    if (!_dragging || !rotor) return;
    _dragging = false;
    StopPendingPause();
    ResetShared();
    float r = FromRest(rotor->transform());
    // At rest the angle reads 0, which is 360 away from 360, so a drag that never moved the plate
    // starts no return.
    if (r >= 360) return;
    AudioClipPtr hit = rotor->_hitAudio;
    rotor->ReturnToPosition(r, [hit] {
        if (auto* s = Sounds()) s->StopSound();
        PlayShared(hit);
    });
    PlayShared(rotor->_returningAudio);
}

// Pump.

void WaterBoringController::OnWater() {
    if (!_particleSystem) return;
    _particleSystem->Play();
    _particleSystem->main.startSize = kSprayStartSize;
}

void WaterBoringController::OffWater() {
    // Shrinks the drops instead of stopping the system, so OnWater has to put kSprayStartSize back
    // at the next drag.
    if (_particleSystem) _particleSystem->main.startSize = 0.f;
}

void WaterBoringHandle::Start() {
    if (auto* pump = WaterBoringController::Instance()) {
        pivot = pump->pivot;
        limit = pump->limit;
    }
    max = 0;
    min = BusyBoard::SpringBackDials::HandleMin(transform()->position().xy(), At(pivot), At(limit));
}

void WaterBoringHandle::OnBeginDrag(engine::ui::PointerEventData&) {
    auto* pump = WaterBoringController::Instance();
    _dragging = pump && !pump->IsReturning();
    if (!_dragging) return;
    startPos = PrimaryFingerPoint() - At(pivot);
    PlayShared(pump->_rotationAudio);
    LoopShared(pump->_WaterFillSound);
    pump->OnWater();
    FireBoardEvent(transform());
}

void WaterBoringHandle::OnDrag(engine::ui::PointerEventData&) {
    auto* pump = WaterBoringController::Instance();
    if (!_dragging || !pump) return;
    engine::Vec2 d = PrimaryFingerPoint() - At(pivot);
    float delta = engine::SignedAngle(startPos, d);
    startPos = d;
    // The turning part's angle read in (-360, 0]: a counter-clockwise step at rest then reads just above
    // 0 and the clamp keeps the handle at rest, instead of reading near -360 and throwing it to its end.
    float here = LocalAngle(pump->transform());
    if (here > 0) here -= 360;
    float a = engine::mathf::Clamp(here + delta, min, max);
    // A result clamped to 0 is not written: from -3 a delta of 5 leaves the lever at -3, and the
    // release brings it to 0.
    if (a < 0) SetWorldAngle(pump->transform(), a);
    KeepSoundAlive();
}

void WaterBoringHandle::OnEndDrag(engine::ui::PointerEventData&) {
    auto* pump = WaterBoringController::Instance();
    if (!_dragging || !pump) return;
    _dragging = false;
    StopPendingPause();
    ResetShared();
    float r = FromRest(pump->transform());
    // Let go at rest the spray stops too, rather than running on unseen work.
    pump->OffWater();
    if (r >= 360) return;
    AudioClipPtr hit = pump->_hitAudio;
    pump->ReturnToPosition(r, [hit] {
        if (auto* s = Sounds()) s->StopSound();
        PlayShared(hit);
    });
    PlayShared(pump->_returningAudio);
}
