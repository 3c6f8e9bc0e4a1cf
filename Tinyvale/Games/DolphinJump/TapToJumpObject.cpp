/*
 * Moves the swimmers and carries out their leaps. Initialize records the rest state; a trip then
 * begins with ResetFlip, plus FlipTheObject for swimmers heading left, and FixedUpdate pushes the
 * body along StartDirection. Jump marks the leap and raises JumpStart, and a coroutine later ends
 * it and raises JumpEnd. The spinning kind hands its body to gravity for the flight, while the
 * dolphin swims on and swaps pictures.
 */
#include "Tinyvale/Games/DolphinJump/TapToJumpObject.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingGroup.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace DolphinJump {

namespace {
engine::Vec3 UnitRight(engine::Transform* t) {
    engine::Vec3 r = t->right();
    float len = r.Length();
    return len <= 1e-5f ? engine::Vec3{} : r * (1.f / len);
}
float WorldRightEdge(engine::Camera* cam) {
    if (!cam) return 10.24f;
    return cam->ViewportToWorldPoint({1, 1, 10}).x;
}
} // namespace

// ---- the base

void TapToJumpObject::OnPointerClick(engine::ui::PointerEventData&) { Jump(); }

void TapToJumpObject::Initialize() {
    Rb = gameObject()->GetComponent<engine::Rigidbody2D>();
    InitialRotation = transform()->eulerAngles();
    InitialScale = transform()->lossyScale();
    _camera = engine::Camera::main();
    if (sortingGroup) InitialSortingLayer = sortingGroup->sortingLayerName();
    Collider = gameObject()->GetComponentInChildren<engine::Collider2D>();
}

void TapToJumpObject::FixedUpdate() {
    // MovePosition would fight the flight velocity of a spinning leap, so the base stands aside;
    // the dolphin overrides SwimsWhileJumping to keep moving.
    if (!Rb || (IsJumping && !SwimsWhileJumping())) return;
    engine::Vec2 p = Rb->position();
    engine::Vec3 step = StartDirection * (engine::Time::fixedDeltaTime() * speed);
    Rb->MovePosition({p.x + step.x, p.y + step.y});
}

// Needs the new position in place first, since the draw order comes from it: y = -4.76 gives 500 +
// 47 = 547 and y = -1 gives 510.
void TapToJumpObject::ResetFlip() {
    transform()->SetLocalScale(InitialScale);
    ToFlip = false;
    IsJumping = false;
    StartDirection = UnitRight(transform());
    transform()->SetRotation(engine::Quat::Euler(InitialRotation.x, InitialRotation.y, InitialRotation.z));
    if (Rb) Rb->SetVelocity({0, 0});
    // Lower swimmers are drawn in front.
    if (sortingGroup) sortingGroup->sortingOrder = 500 - static_cast<int>(transform()->position().y * 10);
    // A dolphin taken off the screen in mid-leap may still have its collider off.
    if (Collider) Collider->SetEnabled(true);
}

void TapToJumpObject::FlipTheObject() {
    // Built from InitialScale, so a second call leaves the swimmer flipped instead of turning it
    // back. The direction is reversed by hand because right() follows the rotation, not the
    // mirrored scale.
    transform()->SetLocalScale({-InitialScale.x, InitialScale.y, InitialScale.z});
    ToFlip = true;
    StartDirection = UnitRight(transform()) * -1.f;
}

void TapToJumpObject::Jump() {
    if (IsJumping) return;
    IsJumping = true;
    RightBound = WorldRightEdge(_camera.get());
    if (sortingGroup) sortingGroup->SetSortingLayerName(jumpingLayer);
    engine::Log::Info("DolphinJump: " + gameObject()->name + " leaps");
    if (JumpStart) JumpStart();
}

engine::Routine TapToJumpObject::OutOfBoundsRoutine() {
    for (;;) {
        // Swimmers start right on the edge, where a check could count them as outside; two seconds
        // let them swim well in first.
        co_await engine::WaitForSeconds(2.f);
        if (auto* cam = _camera.get()) {
            engine::Vec3 v = cam->WorldToViewportPoint(transform()->position());
            if (v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1) {
                if (MovingOutOfScreen) MovingOutOfScreen(this);
                co_await engine::NextFrame();
                continue;
            }
        }
        co_await engine::NextFrame();
    }
}

// ---- the spinning leaper

void TapToJumpObject_WithRotation::Initialize() { TapToJumpObject::Initialize(); }
void TapToJumpObject_WithRotation::FixedUpdate() { TapToJumpObject::FixedUpdate(); }

engine::Vec2 TapToJumpObject_WithRotation::LeapFor(float height, float g) {
    if (g <= 0) return {0, 0};
    // Rising to a height takes a speed of sqrt(2 x g x height), and going up and down again takes
    // 2v / g. For height 4.5 and g = 19.62 that is about 13.3 units per second and 1.35 seconds.
    float v = std::sqrt(height * 2 * g);
    return {v, 2 * v / g};
}

void TapToJumpObject_WithRotation::Jump() {
    // Read before the base call, which sets IsJumping. Leap raises JumpStart itself just when the
    // base did not, so one leap raises it once.
    bool fromWater = !IsJumping;
    TapToJumpObject::Jump();
    // A leap in the air replaces the one running: the old one would snap the swimmer to its old
    // target and switch gravity off halfway through the new one.
    if (_leap.IsRunning()) StopCoroutine(_leap);
    _leap = StartCoroutine(Leap(!fromWater));
}

engine::Routine TapToJumpObject_WithRotation::Leap(bool raiseStart) {
    if (raiseStart) {
        // A further leap in the air: the base raised nothing.
        engine::Log::Info("DolphinJump: " + gameObject()->name + " leaps again");
        if (JumpStart) JumpStart();
    }
    if (!Rb) co_return;
    // Set before g is worked out, as g includes the body's gravity scale.
    Rb->SetGravityScale(2);
    ToFlip = !(StartDirection.x > 0);
    float g = std::fabs(engine::Physics2D::gravity().y * Rb->gravityScale());
    // From the body's own pose: the drawn one may trail it by a step.
    engine::Vec2 at = Rb->position();
    engine::Vec3 pos{at.x, at.y, transform()->position().z};
    // Half the right bound ahead at the starting height: 5.12 units when the bound is 10.24, or
    // about 3.8 units per second over a 1.35-second flight.
    engine::Vec3 target = pos + StartDirection * (RightBound * 0.5f);
    engine::Vec2 leap = LeapFor(jumpHeight, g);
    float t = leap.y;
    Rb->SetVelocity({t > 0 ? (target.x - pos.x) / t : 0.f, leap.x});
    engine::Tweens::Kill(transform());
    engine::Vec3 e = transform()->localEulerAngles();
    engine::DoLocalRotate(transform(), {e.x, e.y, e.z + (ToFlip ? 120.f : -120.f)}, angleMultiplier, engine::RotateMode::FastBeyond360);
    co_await engine::WaitForSeconds(t);
    // The wait need not end exactly on a physics step, so the body is put on the target rather
    // than left slightly off it.
    Rb->SetPosition({target.x, target.y});
    Rb->SetVelocity({0, 0});
    IsJumping = false;
    Rb->SetGravityScale(0);
    // The spin has to stop before the upright pose is restored, or it could turn the swimmer
    // again.
    engine::Tweens::Kill(transform());
    transform()->SetRotation(engine::Quat::Euler(InitialRotation.x, InitialRotation.y, InitialRotation.z));
    if (sortingGroup && !InitialSortingLayer.empty()) sortingGroup->SetSortingLayerName(InitialSortingLayer);
    if (JumpEnd) JumpEnd();
}

// ---- the dolphin

void TapToJump_Dolphin::Initialize() {
    TapToJumpObject::Initialize();
    if (idleTemplate) idleTemplate->SetActive(true);
    if (jumpingTemplate) jumpingTemplate->SetActive(false);
}

void TapToJump_Dolphin::FixedUpdate() { TapToJumpObject::FixedUpdate(); }

// A dolphin may be recycled in mid-leap, so its look and sorting layer are put back here as well
// as in Leap.
void TapToJump_Dolphin::ResetFlip() {
    TapToJumpObject::ResetFlip();
    if (idleTemplate) idleTemplate->SetActive(true);
    if (jumpingTemplate) jumpingTemplate->SetActive(false);
    if (sortingGroup && !InitialSortingLayer.empty()) sortingGroup->SetSortingLayerName(InitialSortingLayer);
}

void TapToJump_Dolphin::Jump() {
    if (IsJumping) return; // its collider is off through a leap; a handed-over tap changes nothing either
    TapToJumpObject::Jump();
    if (Collider) Collider->SetEnabled(false);
    if (idleTemplate) idleTemplate->SetActive(false);
    if (jumpingTemplate) jumpingTemplate->SetActive(true);
    StartCoroutine(Leap());
}

engine::Routine TapToJump_Dolphin::Leap() {
    ToFlip = !(StartDirection.x > 0);
    // JumpEnd comes after 0.75 seconds, while the leaping picture stays for respawnDelay more,
    // 1.25 seconds in all by default. At speed 3.2 the dolphin has swum 2.4 units by JumpEnd, so
    // the landing splash falls ahead of the first.
    co_await engine::WaitForSeconds(0.75f);
    if (JumpEnd) JumpEnd();
    if (sortingGroup && !InitialSortingLayer.empty()) sortingGroup->SetSortingLayerName(InitialSortingLayer);
    co_await engine::WaitForSeconds(respawnDelay);
    if (jumpingTemplate) jumpingTemplate->SetActive(false);
    if (idleTemplate) idleTemplate->SetActive(true);
    if (Rb) Rb->SetGravityScale(0);
    engine::Tweens::Kill(transform());
    transform()->SetRotation(engine::Quat::Euler(InitialRotation.x, InitialRotation.y, InitialRotation.z));
    IsJumping = false;
    co_await engine::NextFrame();
    if (Collider) Collider->SetEnabled(true);
}

} // namespace DolphinJump
