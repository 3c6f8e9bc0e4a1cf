#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// The uniform Catmull-Rom segment from p1 (t = 0) to p2 (t = 1), and its derivative by t.
Vec3 CatmullRomPoint(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t);
Vec3 CatmullRomTangent(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t);

// An open Catmull-Rom spline through every point, measured by its true arc length (Gauss-Legendre
// quadrature of each segment), so that things travel along it at an even speed whatever the spacing
// of its points. The ends continue their first and last segment (mirrored end points). Distances past
// either end stop at that end.
class CatmullRomSpline {
public:
    CatmullRomSpline() = default;
    explicit CatmullRomSpline(std::vector<Vec3> points);

    const std::vector<Vec3>& points() const { return points_; }
    bool empty() const { return points_.empty(); }
    int SegmentCount() const { return points_.size() < 2 ? 0 : static_cast<int>(points_.size()) - 1; }
    float Length() const { return cumulative_.empty() ? 0.f : cumulative_.back(); }

    // By parameter: u runs 0 .. SegmentCount(), segment i covering i .. i + 1 (clamped).
    Vec3 PointAt(float u) const;
    Vec3 TangentAt(float u) const;
    // The parameter at a distance along the spline (clamped to 0 .. Length()).
    float ParameterAtDistance(float distance) const;
    Vec3 PointAtDistance(float distance) const { return PointAt(ParameterAtDistance(distance)); }
    // The unit direction of travel there; (1, 0, 0) where the spline does not go anywhere.
    Vec3 DirectionAtDistance(float distance) const;

private:
    void Segment(float u, int& index, float& t) const;
    Vec3 Control(long i) const;
    float ArcLength(int segment, float t0, float t1) const;

    static constexpr int kSteps = 8; // quadrature steps per segment
    std::vector<Vec3> points_;
    std::vector<float> cumulative_; // arc length at each step boundary, SegmentCount() * kSteps + 1 entries
};

} // namespace engine
