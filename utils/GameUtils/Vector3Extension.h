#pragma once
#include "engine/core/Math.h"
#include "utils/GameUtils/EasingFunction.h"

namespace NUX::GameUtils {

class Vector3Extension {
public:
    static engine::Vec3 Clone(engine::Vec3 v) { return v; }
    static engine::Vec3 SetX(engine::Vec3 v, float x) { return {x, v.y, v.z}; }
    static engine::Vec3 SetY(engine::Vec3 v, float y) { return {v.x, y, v.z}; }
    static engine::Vec3 SetZ(engine::Vec3 v, float z) { return {v.x, v.y, z}; }
    static engine::Vec3 SetXYZ(engine::Vec3, float x, float y, float z) { return {x, y, z}; }
    // Each component eased from start to end; alpha is clamped to 0..1.
    static engine::Vec3 Lerp(engine::Vec3 start, engine::Vec3 end, float alpha, const EasingFunction::Function& easingFunc);
    // Counter-clockwise for positive degrees about origin, in the x-y plane; z of the result is 0.
    static engine::Vec3 Rotate2D(engine::Vec3 v, engine::Vec2 origin, float degrees);
};

class Vector2Extension {
public:
    static engine::Vec2 SetX(engine::Vec2 v, float x) { return {x, v.y}; }
    static engine::Vec2 SetY(engine::Vec2 v, float y) { return {v.x, y}; }
    static engine::Vec2 SetXY(engine::Vec2, float x, float y) { return {x, y}; }
    static engine::Vec2 Lerp(engine::Vec2 start, engine::Vec2 end, float alpha, const EasingFunction::Function& easingFunc);
    static engine::Vec2 Rotate(engine::Vec2 v, engine::Vec2 origin, float degrees);
};

} // namespace NUX::GameUtils
