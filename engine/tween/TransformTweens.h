#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Motion.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

enum class RotateMode {
    Fast,          // the short way on each axis (350 -> 10 turns +20)
    FastBeyond360, // the literal difference (0 -> 720 turns twice)
};

// Shortcuts on a transform, which is their target (Tweens::Kill(transform) stops them). A null
// transform gives an empty handle. Positions and rotations: world or local as named; scales: local.
Tween DoMove(Transform* t, Vec3 to, float duration);
Tween DoMoveX(Transform* t, float to, float duration);
Tween DoMoveY(Transform* t, float to, float duration);
Tween DoMoveZ(Transform* t, float to, float duration);
Tween DoLocalMove(Transform* t, Vec3 to, float duration);
Tween DoLocalMoveX(Transform* t, float to, float duration);
Tween DoLocalMoveY(Transform* t, float to, float duration);
Tween DoLocalMoveZ(Transform* t, float to, float duration);

Tween DoScale(Transform* t, Vec3 to, float duration);
Tween DoScale(Transform* t, float uniform, float duration);
Tween DoScaleX(Transform* t, float to, float duration);
Tween DoScaleY(Transform* t, float to, float duration);
Tween DoScaleZ(Transform* t, float to, float duration);

// Euler angles in degrees.
Tween DoRotate(Transform* t, Vec3 toEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween DoLocalRotate(Transform* t, Vec3 toEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween DoRotateQuaternion(Transform* t, Quat to, float duration);
Tween DoLocalRotateQuaternion(Transform* t, Quat to, float duration);

// Punch: swings from the start towards start + punch and back, settling at the start.
// vibrato: swings per second; elasticity 0..1: how far past the start the back swings go.
Tween DoPunchPosition(Transform* t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1.f);
Tween DoPunchScale(Transform* t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1.f);
Tween DoPunchRotation(Transform* t, Vec3 punchEuler, float duration, int vibrato = 10, float elasticity = 1.f);

// Shake: random offsets within strength (vibrato per second, randomness in degrees 0..180), back to
// the start at the end. A float strength shakes x and y (position, scale) or z (rotation).
Tween DoShakePosition(Transform* t, float duration, Vec3 strength, int vibrato = 10, float randomness = 90.f, bool fadeOut = true);
Tween DoShakePosition(Transform* t, float duration, float strength = 1.f, int vibrato = 10, float randomness = 90.f, bool fadeOut = true);
Tween DoShakeRotation(Transform* t, float duration, Vec3 strength, int vibrato = 10, float randomness = 90.f, bool fadeOut = true);
Tween DoShakeRotation(Transform* t, float duration, float strength = 90.f, int vibrato = 10, float randomness = 90.f, bool fadeOut = true);
Tween DoShakeScale(Transform* t, float duration, Vec3 strength, int vibrato = 10, float randomness = 90.f, bool fadeOut = true);
Tween DoShakeScale(Transform* t, float duration, float strength = 1.f, int vibrato = 10, float randomness = 90.f, bool fadeOut = true);

// Jumps to `to` in `jumps` arcs of height `power` (on y).
Tween DoJump(Transform* t, Vec3 to, float power, int jumps, float duration);
Tween DoLocalJump(Transform* t, Vec3 to, float power, int jumps, float duration);

// Moves through the waypoints (from the current position) at constant speed.
Tween DoPath(Transform* t, std::vector<Vec3> waypoints, float duration, PathType type = PathType::Linear, int resolution = 10);
Tween DoLocalPath(Transform* t, std::vector<Vec3> waypoints, float duration, PathType type = PathType::Linear, int resolution = 10);

} // namespace engine
