#pragma once
#include <array>

#include "engine/core/Math.h"

namespace TraceCurve {

class Curve;

// Pure geometry helpers of the tracing engine.
struct MathHelper {
    static constexpr float Eps = 1e-6f;

    // Components at most Eps in size become +Eps (zero or positive) or -Eps (negative).
    static engine::Vec3 GetNonZeroVector(engine::Vec3 point);
    static float GetNonZeroValue(float value);
    // position + rotation * (point scaled component-wise).
    static engine::Vec3 TransformPoint(engine::Vec3 point, engine::Quat rotation, engine::Vec3 scale,
                                       engine::Vec3 position);
    // Segments of a curve: half the sum of four squared distances of its control points, in 16..64.
    static int GetCurveSegmentsCount(const Curve& curve);
    static engine::Vec3 CalculateCubicBezierPoint(float t, engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2,
                                                  engine::Vec3 p3);
    // Signed distance along unit(lineDir) from linePoint to the foot of point.
    static float NearestPointOnLine(engine::Vec3 linePoint, engine::Vec3 lineDir, engine::Vec3 point);
    static engine::Vec3 NearestPointOnFiniteLine(engine::Vec3 start, engine::Vec3 end, engine::Vec3 point);
    // The two ends a ± p of a segment through a at right angles to a - b, with half-length |a - b|².
    static std::array<engine::Vec2, 2> GetPerpendiculars(engine::Vec2 a, engine::Vec2 b);
    // True when c lies strictly on one fixed side of the line through a and b.
    static bool HalfSpace(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c);
    // v / |v| when |v| > 1e-5, else zero.
    static engine::Vec3 Unit(engine::Vec3 v);
};

} // namespace TraceCurve
