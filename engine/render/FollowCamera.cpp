/*
 * Each LateUpdate closes part of the gap to Goal(), while SnapToTarget closes it in one step; both
 * write through Moved(), so they act on the same transform.
 */
#include "engine/render/FollowCamera.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// The early return also keeps dt / seconds from dividing by zero. With seconds 0.3 and dt 0.3, a
// gap of 10 shrinks to 10 * exp(-1), about 3.7.
float DampAxis(float current, float goal, float seconds, float dt) {
    if (seconds <= 0) return goal;
    // Frame-rate independent: the same gap is left after one second whatever the step.
    return goal + (current - goal) * std::exp(-dt / seconds);
}
} // namespace

Vec3 FollowCamera::Damp(Vec3 current, Vec3 goal, Vec3 d, float dt) {
    return {DampAxis(current.x, goal.x, d.x, dt), DampAxis(current.y, goal.y, d.y, dt),
            DampAxis(current.z, goal.z, d.z, dt)};
}

void FollowCamera::Follow(Transform* newTarget, bool snap) {
    target = Ref<Transform>(newTarget);
    if (snap) SnapToTarget();
}

Transform* FollowCamera::Moved() const { return driven ? driven.get() : transform(); }

Vec3 FollowCamera::Goal() const {
    if (auto* t = target.get()) return t->position() + offset;
    return Moved()->position();
}

void FollowCamera::SnapToTarget() {
    if (target) Moved()->SetPosition(Goal());
}

// No velocity is stored: each step starts from wherever the object stands now.
void FollowCamera::LateUpdate() {
    if (!target) return;
    Transform* moved = Moved();
    moved->SetPosition(Damp(moved->position(), Goal(), damping, Time::deltaTime()));
}

} // namespace engine
