#pragma once
#include "engine/core/Component.h"

// A constant drift of its object in one of four directions, kept at z = 0.
class MoveObject : public engine::Component {
public:
    enum class Direction { Top = 0, Bottom = 1, Left = 2, Right = 3 };

    // Template data.
    Direction _moveDirection = Direction::Top;
    float _speed = 5;

    void Update() override;

private:
    float _directionalSpeed = 0;
};
