/*
 * Advances a balloon each frame along one of its own axes, adding a separate fall speed when
 * gravity is on, then checks the stop limits. The speed ramps work by rewriting balloonSpeed
 * between frames, leaving the origin speed untouched.
 */
#include "Tinyvale/Games/Balloons/Common/BalloonMainMovement.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

using Dir = BalloonDataSO::BalloonMoveDirection;

void BalloonMainMovement::Update() {
    if (!canMove) return;
    float dt = engine::Time::deltaTime();
    auto* t = transform();
    // Read every frame, so turning the balloon bends its path.
    engine::Vec3 up = t->up(), right = t->right();
    switch (balloonMoveDirection) {
    case Dir::Top: _movementDirection = {up.x, up.y}; break;
    case Dir::Bottom: _movementDirection = {-up.x, -up.y}; break;
    case Dir::Left: _movementDirection = {-right.x, -right.y}; break;
    case Dir::Right: _movementDirection = {right.x, right.y}; break;
    }
    if (applyGravity) _verticalSpeed -= dt * gravity;
    engine::Vec3 p = t->localPosition();
    // Gravity acts on local y whatever the rotation. At speed 2 upwards with a fall speed of -4.9
    // and dt 0.5, y changes by -1.45.
    engine::Vec2 step = (_movementDirection * balloonSpeed + engine::Vec2{0, 1} * _verticalSpeed) * dt;
    t->SetLocalPosition({p.x + step.x, p.y + step.y, 0});
    if (isStopLogic) {
        engine::Vec3 q = t->localPosition();
        // Limits are upper bounds tested after the step, so the balloon may rest slightly past
        // them.
        if (isXBased && q.x > stopLocalPosXBased) canMove = false;
        if (isYBased && q.y > stopLocalPosYBased) canMove = false;
    }
}

void BalloonMainMovement::SetBalloonSpeed(float speed) {
    // Speeds 2 and then 5 leave the origin at 2.
    if (!isOriginSpeedSet) {
        originBalloonSpeed = speed;
        isOriginSpeedSet = true;
    }
    balloonSpeed = speed;
}

void BalloonMainMovement::IncreaseSpeedOverTime(float startSpeed, float duration, float finalSpeed,
                                                bool takeFinalSpeedFromdefault, float speedMultiplier) {
    // Read before the ramp overwrites balloonSpeed with startSpeed: a current speed of 2 and a
    // multiplier of 1.5 give a target of 3.
    float final = takeFinalSpeedFromdefault ? balloonSpeed : finalSpeed;
    StartCoroutine(SpeedRamp(startSpeed, duration, final * speedMultiplier));
}

engine::Routine BalloonMainMovement::SpeedRamp(float startSpeed, float duration, float target) {
    balloonSpeed = startSpeed;
    float t = 0;
    while (true) {
        co_await engine::NextFrame{};
        t += engine::Time::deltaTime();
        if (t >= duration) break;
        balloonSpeed = startSpeed + std::clamp(t / duration, 0.f, 1.f) * (target - startSpeed);
    }
    balloonSpeed = target;
}
