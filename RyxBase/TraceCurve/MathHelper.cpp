/*
 * Does the placing, curve sampling and projection arithmetic behind tracing, and keeps no state.
 * GetPerpendiculars and HalfSpace work as a pair: the first builds a line across the path, the
 * second tells on which side of it a finger lies. The guard in Unit lets the projections accept
 * coincident points.
 */
#include "RyxBase/TraceCurve/MathHelper.h"

#include <algorithm>
#include <cmath>

#include "RyxBase/TraceCurve/Geometry.h"

namespace TraceCurve {

using engine::Vec2;
using engine::Vec3;

float MathHelper::GetNonZeroValue(float value) {
    if (std::fabs(value) > Eps) return value;
    return value < 0 ? -Eps : Eps;
}

Vec3 MathHelper::GetNonZeroVector(Vec3 p) {
    return {GetNonZeroValue(p.x), GetNonZeroValue(p.y), GetNonZeroValue(p.z)};
}

Vec3 MathHelper::TransformPoint(Vec3 point, engine::Quat rotation, Vec3 scale, Vec3 position) {
    return position + rotation * Vec3{point.x * scale.x, point.y * scale.y, point.z * scale.z};
}

// Works on unscaled local points, so the object's scale does not affect the count. The default
// curve sums 2 + 4 + 2 + 4 = 12, halved to 6 and raised to 16.
int MathHelper::GetCurveSegmentsCount(const Curve& c) {
    // Squared distances on purpose: long curves reach the cap quickly, short ones keep the floor.
    float v = ((c.StartTangent - c.Start).SqrLength() + (c.End - c.Start).SqrLength() +
               (c.End - c.StartTangent).SqrLength() + (c.EndTangent - c.StartTangent).SqrLength()) /
              2.f;
    return static_cast<int>(std::clamp(v, 16.f, 64.f));
}

Vec3 MathHelper::CalculateCubicBezierPoint(float t, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3) {
    float u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

Vec3 MathHelper::Unit(Vec3 v) {
    float len = v.Length();
    return len > 1e-5f ? v / len : Vec3{};
}

float MathHelper::NearestPointOnLine(Vec3 linePoint, Vec3 lineDir, Vec3 point) {
    return Vec3::Dot(point - linePoint, Unit(lineDir));
}

Vec3 MathHelper::NearestPointOnFiniteLine(Vec3 start, Vec3 end, Vec3 point) {
    Vec3 d = end - start;
    float len = d.Length();
    Vec3 dir = Unit(d);
    float t = std::clamp(Vec3::Dot(point - start, dir), 0.f, len);
    return start + dir * t;
}

std::array<Vec2, 2> MathHelper::GetPerpendiculars(Vec2 a, Vec2 b) {
    Vec2 d = a - b;
    Vec2 p = Vec2{d.y, -d.x} * d.Length();
    return {a + p, a - p};
}

// GetPerpendiculars turns (0,0) and (1,0) into the ends (0,1) and (0,-1). With c = (0.5,0) this
// gives 2 * 0.5 = 1, so the true side is the one toward the second point.
bool MathHelper::HalfSpace(Vec2 a, Vec2 b, Vec2 c) {
    return (a.y - b.y) * (c.x - b.x) - (a.x - b.x) * (c.y - b.y) > 0;
}

} // namespace TraceCurve
