/*
 * Eases and rotates 2D and 3D vectors. Interpolation clamps alpha and applies one easing function
 * to each component separately, with a linear fallback when none is given. The 3D rotation
 * delegates to the 2D one.
 */
#include "utils/GameUtils/Vector3Extension.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace NUX::GameUtils {

namespace {
constexpr float kDegToRad = 0.017453292f;

// A missing curve is a caller slip; a straight line keeps the motion going instead of crashing.
const EasingFunction::Function& CurveOrLinear(const EasingFunction::Function& f) {
    // Being static, the fallback outlives the call, so returning a reference to it is valid.
    static const EasingFunction::Function linear = &EasingFunction::Linear;
    if (f) return f;
    engine::Log::Error("Vector Lerp without an easing function; using a linear one");
    return linear;
}
} // namespace

engine::Vec3 Vector3Extension::Lerp(engine::Vec3 start, engine::Vec3 end, float alpha, const EasingFunction::Function& easingFunc) {
    const auto& f = CurveOrLinear(easingFunc);
    // Clamping comes before easing, so an alpha of 1.5 reaches the curve as 1.
    alpha = std::clamp(alpha, 0.f, 1.f);
    return {f(start.x, end.x, alpha), f(start.y, end.y, alpha), f(start.z, end.z, alpha)};
}

engine::Vec3 Vector3Extension::Rotate2D(engine::Vec3 v, engine::Vec2 origin, float degrees) {
    return engine::Vec3(Vector2Extension::Rotate({v.x, v.y}, origin, degrees), 0.f);
}

engine::Vec2 Vector2Extension::Lerp(engine::Vec2 start, engine::Vec2 end, float alpha, const EasingFunction::Function& easingFunc) {
    const auto& f = CurveOrLinear(easingFunc);
    alpha = std::clamp(alpha, 0.f, 1.f);
    return {f(start.x, end.x, alpha), f(start.y, end.y, alpha)};
}

engine::Vec2 Vector2Extension::Rotate(engine::Vec2 v, engine::Vec2 origin, float degrees) {
    // Rotates the offset from origin, then adds origin back: (2, 1) about (1, 1) by 90 degrees has
    // offset (1, 0) and lands at about (1, 2).
    float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
    float dx = v.x - origin.x, dy = v.y - origin.y;
    return {origin.x + dx * c - dy * s, origin.y + dx * s + dy * c};
}

} // namespace NUX::GameUtils
