#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Transform;

// Keeps its object (a camera, usually) at a target's position plus an offset, easing after the target
// as it moves. Damping is per axis, in seconds: the time the camera takes to close about 63% of the
// gap; 0 snaps on that axis. It moves after every Update (in LateUpdate), so a target moved by a tween
// or a script this frame is followed in the same frame. Without a target, or once the target is gone,
// the camera stays where it is. It may drive another object (a scene's own camera) instead of its own, so
// a game can bring its follow rig and take it away with it.
class FollowCamera : public Component {
public:
    Ref<Transform> target;
    Ref<Transform> driven;  // what moves: this object when empty
    Vec3 offset{0, 0, -10};
    Vec3 damping{0.3f, 0.3f, 0};

    // Points the camera at a new target; a snap jumps there at once instead of easing in.
    void Follow(Transform* newTarget, bool snap = false);
    // Jumps to the target's place now (after a scene set-up or a teleport).
    void SnapToTarget();
    // Where the camera heads: the target's position plus the offset (the own position without a target).
    Vec3 Goal() const;
    Transform* Moved() const;

    void LateUpdate() override;

    // One step of the easing: from `current` toward `goal` over `dt` seconds.
    static Vec3 Damp(Vec3 current, Vec3 goal, Vec3 damping, float dt);
};

} // namespace engine
