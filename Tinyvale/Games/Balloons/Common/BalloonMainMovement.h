/*
 * Keeps the current speed apart from the first one set, so slow-downs and ramps can be undone with
 * MakeBalloonOriginSpeed. Nothing moves until canMove is set.
 */
#pragma once
#include "Tinyvale/Games/Balloons/Common/BalloonDataSO.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"

// Moves a balloon in a straight line in its own rotated frame, with optional gravity and a stop rule.
class BalloonMainMovement : public engine::Component {
public:
    bool canMove = false;
    BalloonDataSO::BalloonMoveDirection balloonMoveDirection = BalloonDataSO::BalloonMoveDirection::Top;
    float balloonSpeed = 0;
    // Written by the first SetBalloonSpeed call, and 0 until then.
    float originBalloonSpeed = 0;
    bool isOriginSpeedSet = false;
    bool applyGravity = false;
    float gravity = 9.8f;
    // isStopLogic needs at least one axis flag beside it to have an effect; with both, whichever
    // limit is passed first stops the balloon.
    bool isStopLogic = false, isXBased = false, isYBased = false;
    float stopLocalPosXBased = 0, stopLocalPosYBased = 0;

    void Update() override;

    void SetBalloonSpeed(float speed);
    // Scales the current speed, so repeated calls multiply up.
    void SpeedModifierMethod(float m) { balloonSpeed *= m; }
    void SetCanMove(bool value) { canMove = value; }
    void SetBalloonMoveDirection(BalloonDataSO::BalloonMoveDirection d) { balloonMoveDirection = d; }
    void MakeBalloonOriginSpeed() { balloonSpeed = originBalloonSpeed; }
    void IncreaseSpeedOverTime(float startSpeed, float duration, float finalSpeed, bool takeFinalSpeedFromdefault,
                               float speedMultiplier);
    engine::Vec2 movementDirection() const { return _movementDirection; }

private:
    engine::Routine SpeedRamp(float startSpeed, float duration, float target);
    engine::Vec2 _movementDirection{};
    // Built up by gravity while moving and kept during a pause, so a resumed balloon continues its
    // fall at the same rate.
    float _verticalSpeed = 0;
};
