/*
 * Turns finger drags into the angles of a clock hand, a valve wheel, an oven knob, a gear train
 * and a four-faced dial. A drag starts a looping sound on the one shared channel, each accepted
 * movement keeps it alive, and the end of the drag cancels the pending pause before stopping it.
 * The hand, valve and knob compute their own angle, while gears and the dial react to the angle a
 * rotater on the same object has already set. The knob and the dial go on moving after release and
 * switch their collider off meanwhile.
 */
#include "Tinyvale/Games/BusyBoard/RotaryDials/RotaryDials.h"

#include "Tinyvale/Games/BusyBoard/Common/BoardAudio.h"
#include "Tinyvale/Games/BusyBoard/Common/BusyBoardGame.h"
#include "core/PluginManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/TransformTweens.h"

using namespace BusyBoard::Common::Scripts;

namespace {
void StopSharedSound() {
    if (auto* s = Sounds()) {
        s->StopSound();
        s->ResetSoundsAudioHandler();
    }
}
void LoopSharedSound(const AudioClipPtr& clip) {
    if (auto* s = Sounds()) s->PlaySoundWithLoop(clip);
}
void PlaySharedSound(const AudioClipPtr& clip) {
    if (auto* s = Sounds()) s->PlaySound(clip);
}
engine::Vec2 Position(const engine::Ref<engine::Transform>& t) { return t ? t->position().xy() : engine::Vec2{}; }
} // namespace

// Clock hand.

void ClockHandController::OnBeginDrag(engine::ui::PointerEventData&) {
    LoopSharedSound(_handTickSound);
    FireBoardEvent(transform());
}

void ClockHandController::OnDrag(engine::ui::PointerEventData& e) {
    engine::Transform* handPivot = transform()->parent();
    engine::Transform* face = handPivot ? handPivot->parent() : nullptr;
    if (!face) return;
    engine::Vec2 p = FingerPoint(e.position);
    // The angle is absolute, measured from straight up with counter-clockwise positive, so the
    // hand jumps to the finger: a finger at three o'clock gives -90.
    SetWorldAngle(handPivot, engine::SignedAngle({0, 1}, p - face->position().xy()));
    KeepSoundAlive();
}

void ClockHandController::OnEndDrag(engine::ui::PointerEventData&) {
    StopPendingPause();
    StopSharedSound();
}

// Valve.

void ValveController::OnBeginDrag(engine::ui::PointerEventData&) {
    startPos = PrimaryFingerPoint() - Position(pivot);
    LoopSharedSound(_valveSound);
    FireBoardEvent(transform());
}

void ValveController::OnDrag(engine::ui::PointerEventData&) {
    engine::Vec2 d = PrimaryFingerPoint() - Position(pivot);
    float delta = engine::SignedAngle(startPos, d);
    // Each event measures from the previous one, and the total is kept in currentRotationValue
    // because an angle read back from the transform could not tell one turn from two. At -710 a
    // sweep of -20 gives -730, held at -720; a sweep back of 5 then gives -715 at once.
    startPos = d;
    currentRotationValue += delta;
    if (currentRotationValue < MIN_ROTATION_VALUE || currentRotationValue > MAX_ROTATION_VALUE) {
        // At either end the wheel stops and its squeak hushes a tenth of a second later.
        currentRotationValue = engine::mathf::Clamp(currentRotationValue, MIN_ROTATION_VALUE, MAX_ROTATION_VALUE);
    } else {
        KeepSoundAlive();
    }
    SetWorldAngle(transform(), currentRotationValue);
}

void ValveController::OnEndDrag(engine::ui::PointerEventData&) {
    StopPendingPause();
    StopSharedSound();
}

// Oven knob.

void VolumeKnobController::Start() {
    if (!_collider) _collider = engine::Ref<engine::Collider2D>(GetComponent<engine::Collider2D>());
    // With fewer than two markers both limits stay 0 and the knob cannot be wound.
    if (limits.size() >= 2) {
        min = Angle180(LocalAngle(limits[0].get()));
        max = Angle180(LocalAngle(limits[1].get()));
    }
}

void VolumeKnobController::OnBeginDrag(engine::ui::PointerEventData&) {
    startPos = PrimaryFingerPoint() - Position(pivot);
    LoopSharedSound(_rotateSound);
    FireBoardEvent(transform());
}

void VolumeKnobController::OnDrag(engine::ui::PointerEventData&) {
    engine::Vec2 d = PrimaryFingerPoint() - Position(pivot);
    float delta = engine::SignedAngle(startPos, d);
    startPos = d;
    // startPos has already moved on, so a counter-clockwise sweep is dropped and need not be made
    // up before winding resumes.
    if (delta > 0) return; // it winds clockwise only
    float a = LocalAngle(transform()) + delta;
    // Brings the angle to the signed range of the limits: 350 - 5 = 345 becomes -15. Left at 345
    // it would exceed the maximum of 0 and snap the knob back to rest.
    if (a > 180) a -= 360;
    float clamped = a < min ? min : (a > max ? max : a);
    SetWorldAngle(transform(), clamped);
    KeepSoundAlive();
}

void VolumeKnobController::OnEndDrag(engine::ui::PointerEventData&) { StartCoroutine(Return()); }

engine::Routine VolumeKnobController::Return() {
    StopPendingPause();
    StopSharedSound();
    // No new drag may start during the wait or the run back, so both branches below must enable
    // the collider again.
    if (_collider) _collider->SetEnabled(false);
    co_await engine::WaitForSeconds(kReturnDelay);
    // A knob wound to -160 reads as 200 and runs back; one still at 0 does not. The ding starts
    // together with the run back, not at its end.
    if (WorldAngle(transform()) > 180) {
        // The callback holds the collider's reference instead of the controller, and checks it,
        // since the object may be gone when the tween ends.
        engine::Ref<engine::Collider2D> collider = _collider;
        engine::DoRotate(transform(), {0, 0, 0}, kReturnSeconds).OnComplete([collider] {
            if (collider) collider->SetEnabled(true);
        });
        PlaySharedSound(_ovenSound);
    } else if (_collider) {
        _collider->SetEnabled(true);
    }
}

// Gears.

void GearGameManager::UpdateOtherGears(GearController* draggedGear, engine::Quat rotation) {
    // A gear that is not in the list leaves k at -1, which is then treated as an even place.
    int k = -1;
    for (size_t i = 0; i < gears.size(); ++i)
        if (gears[i].get() == draggedGear) k = static_cast<int>(i);
    float z = Angle360(rotation.EulerAngles().z);
    for (size_t i = 0; i < gears.size(); ++i) {
        GearController* gear = gears[i].get();
        // An empty entry is skipped but still counts as a place, so the parity of the gears after
        // it is unchanged. With gear 1 dragged to 40, gear 3 gets 40 and gears 0 and 2 get -40.
        if (!gear || gear == draggedGear) continue;
        bool sameParity = (static_cast<int>(i) % 2) == ((k < 0 ? 0 : k) % 2);
        gear->UpdateRotation(sameParity ? z : -z);
    }
}

void GearController::OnBeginDrag(engine::ui::PointerEventData&) { LoopSharedSound(gearSound); }

void GearController::OnDrag(engine::ui::PointerEventData&) {
    if (auto* manager = GearGameManager::Instance()) manager->UpdateOtherGears(this, transform()->rotation());
    KeepSoundAlive();
}

void GearController::OnEndDrag(engine::ui::PointerEventData&) {
    StopPendingPause();
    StopSharedSound();
}

void GearController::UpdateRotation(float zValue) { SetWorldAngle(transform(), speedFactor * zValue); }

// Emotion dial.

void EmoteCircleHandler::Awake() {
    if (!_collider) _collider = engine::Ref<engine::Collider2D>(GetComponent<engine::Collider2D>());
}

const EmoteCircleHandler::AngleLimits* EmoteCircleHandler::Entry(float angle) const {
    // Exact comparison works because the targets are built from the table's own whole-number
    // angles.
    for (const AngleLimits& limits : angleLimitsArray)
        if (limits.angleValue == angle) return &limits;
    return nullptr;
}

void EmoteCircleHandler::OnBeginDrag(engine::ui::PointerEventData&) {
    if (const AngleLimits* entry = Entry(currentRotationValue)) {
        minRotationValue = entry->angleLimitMin;
        maxRotationValue = entry->angleLimitMax;
        _currentRotateAudio = entry->rotateAudio;
    }
    LoopSharedSound(_currentRotateAudio);
    isDragging = true;
}

void EmoteCircleHandler::OnDrag(engine::ui::PointerEventData&) {
    float a = LocalAngle(transform());
    float c = currentRotationValue;
    // Unwraps the angle to suit the current face's limits: at face 0, 350 becomes -10; at face 90,
    // 355 becomes -5 and is held at 0; at face 270, 10 becomes 370 and is held at 360. Face 180
    // never comes near the seam.
    if (c == 0 && a > 180) a -= 360;
    else if (c == 90 && a > 270) a -= 360;
    else if (c == 270 && a < 90) a += 360;
    if (a > maxRotationValue) SetLocalAngle(transform(), maxRotationValue);
    else if (a < minRotationValue) SetLocalAngle(transform(), minRotationValue);
    KeepSoundAlive();
}

void EmoteCircleHandler::OnEndDrag(engine::ui::PointerEventData&) {
    StopPendingPause();
    StopSharedSound();
    float c = currentRotationValue;
    float a = LocalAngle(transform());
    if (c == 0 && a > 180) a -= 360;
    else if (c == 270 && a < 90) a += 360;
    float target = c;
    // From face 0, an angle of -60 picks the minimum, -90, stored as 270; from face 270, one of
    // 330 picks 360, stored as 0. A turn of exactly 45 falls back.
    if (a < c - 45) target = minRotationValue + (c == 0 ? 360.f : 0.f);
    else if (a > c + 45) target = maxRotationValue == 360 ? 0.f : maxRotationValue;
    SetRotation(target);
    isDragging = false;
}

void EmoteCircleHandler::OnPointerUp(engine::ui::PointerEventData&) {
    // The release that ends a drag must not count as a tap, so it has to arrive before OnEndDrag
    // clears the flag.
    if (isDragging) return;
    SetRotation(currentRotationValue == 0 ? 270.f : currentRotationValue - 90.f);
}

void EmoteCircleHandler::SetRotation(float valueToSet) {
    // Touch stays off until the tween ends, because currentRotationValue holds the old face until
    // then and a new drag would load the wrong limits.
    if (_collider) _collider->SetEnabled(false);
    const AngleLimits* entry = Entry(valueToSet);
    AudioClipPtr rotateAudio = entry ? entry->rotateAudio : nullptr;
    AudioClipPtr emoteAudio = entry ? entry->emoteAudio : nullptr;
    LoopSharedSound(rotateAudio);
    engine::Ref<EmoteCircleHandler> self(this);
    engine::DoLocalRotate(transform(), {0, 0, valueToSet}, kSettleSeconds).OnComplete([self, valueToSet, emoteAudio] {
        if (!self) return;
        self->currentRotationValue = valueToSet;
        StopSharedSound();
        PlaySharedSound(emoteAudio);
        if (self->_collider) self->_collider->SetEnabled(true);
    });
}
