/*
 * Moves the object every frame along one axis by speed times frame time, so the drift does not
 * depend on the frame rate.
 */
#include "RyxBase/GameUtils/Scripts/MoveObject.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void MoveObject::Update() {
    const bool horizontal = _moveDirection == Direction::Left || _moveDirection == Direction::Right;
    // Bottom and Left flip the sign: speed 5 over a 0.02 s frame gives a step of -0.1.
    const bool negative = _moveDirection == Direction::Bottom || _moveDirection == Direction::Left;
    _directionalSpeed = negative ? -_speed : _speed;
    const float step = _directionalSpeed * engine::Time::deltaTime();
    engine::Vec3 p = transform()->position();
    // Left and right drift sideways, up and down vertically.
    transform()->SetPosition(horizontal ? engine::Vec3{p.x + step, p.y, 0} : engine::Vec3{p.x, p.y + step, 0});
}
