/*
 * Evaluates a spline by parameter and converts travelled distance into that parameter. The
 * constructor measures each segment in kSteps pieces and stores the running total;
 * ParameterAtDistance() searches that table and refines the result, and the distance queries build
 * on it. The table belongs to the points it was built from, so new points need a new spline.
 */
#include "engine/path/CatmullRomSpline.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vec3 CatmullRomPoint(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    return (p1 * 2.f + (p2 - p0) * t + (p0 * 2.f - p1 * 5.f + p2 * 4.f - p3) * t2 + (p1 * 3.f - p0 - p2 * 3.f + p3) * t3) * 0.5f;
}

// At t = 0 this is (p2 - p0) / 2 and at t = 1 (p3 - p1) / 2, so neighboring segments agree at
// their shared point and the direction does not jump.
Vec3 CatmullRomTangent(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    return ((p2 - p0) + (p0 * 2.f - p1 * 5.f + p2 * 4.f - p3) * (2.f * t) + (p1 * 3.f - p0 - p2 * 3.f + p3) * (3.f * t * t)) * 0.5f;
}

// Three points make 2 segments and 17 entries, starting with 0. A single point leaves just the 0,
// no points an empty table.
CatmullRomSpline::CatmullRomSpline(std::vector<Vec3> points) : points_(std::move(points)) {
    const int segments = SegmentCount();
    cumulative_.assign(1, 0.f);
    if (points_.empty()) cumulative_.clear();
    for (int s = 0; s < segments; ++s)
        for (int k = 0; k < kSteps; ++k)
            cumulative_.push_back(cumulative_.back() + ArcLength(s, float(k) / kSteps, float(k + 1) / kSteps));
}

// Valid for i from -1 to n and only with two or more points, which the callers ensure. Points at x
// = 0 and 1 are continued by -1 and 2.
Vec3 CatmullRomSpline::Control(long i) const {
    const long n = static_cast<long>(points_.size());
    if (i < 0) return points_[0] * 2.f - points_[1];
    if (i >= n) return points_[size_t(n - 1)] * 2.f - points_[size_t(n - 2)];
    return points_[size_t(i)];
}

void CatmullRomSpline::Segment(float u, int& index, float& t) const {
    const int segments = SegmentCount();
    u = std::clamp(u, 0.f, float(segments));
    // The far end belongs to the last segment: with 3 points, u = 2 gives index 1 and t = 1.
    index = std::min(static_cast<int>(std::floor(u)), segments - 1);
    t = u - float(index);
}

Vec3 CatmullRomSpline::PointAt(float u) const {
    if (points_.empty()) return {};
    if (points_.size() == 1) return points_[0];
    int i = 0;
    float t = 0;
    Segment(u, i, t);
    return CatmullRomPoint(Control(i - 1), Control(i), Control(i + 1), Control(i + 2), t);
}

Vec3 CatmullRomSpline::TangentAt(float u) const {
    if (points_.size() < 2) return {};
    int i = 0;
    float t = 0;
    Segment(u, i, t);
    return CatmullRomTangent(Control(i - 1), Control(i), Control(i + 1), Control(i + 2), t);
}

// Five-point Gauss-Legendre over the step: exact for the speed of a straight run, and within a hair of
// dense sampling for the curves a spline of a few points draws.
float CatmullRomSpline::ArcLength(int segment, float t0, float t1) const {
    static constexpr float kNodes[5] = {0.f, -0.5384693101f, 0.5384693101f, -0.9061798459f, 0.9061798459f};
    static constexpr float kWeights[5] = {0.5688888889f, 0.4786286705f, 0.4786286705f, 0.2369268851f, 0.2369268851f};
    const float half = (t1 - t0) * 0.5f, mid = (t0 + t1) * 0.5f;
    const Vec3 p0 = Control(segment - 1), p1 = Control(segment), p2 = Control(segment + 1), p3 = Control(segment + 2);
    float sum = 0;
    for (int k = 0; k < 5; ++k) sum += kWeights[k] * CatmullRomTangent(p0, p1, p2, p3, mid + half * kNodes[k]).Length();
    // The weights add up to 2, so a constant speed v yields v * (t1 - t0).
    return sum * half;
}

float CatmullRomSpline::ParameterAtDistance(float d) const {
    if (points_.size() < 2) return 0;
    const float length = Length();
    if (d <= 0) return 0;
    if (d >= length) return float(SegmentCount());
    // The step holding d, then Newton's method inside it (the arc length grows with the speed), kept
    // within the step by bisection where the speed nearly vanishes.
    size_t step = size_t(std::upper_bound(cumulative_.begin(), cumulative_.end(), d) - cumulative_.begin()) - 1;
    // Step 11 is segment 1 with t from 0.375 to 0.5.
    step = std::min(step, cumulative_.size() - 2);
    const int segment = static_cast<int>(step) / kSteps;
    float lo = float(step % kSteps) / kSteps, hi = lo + 1.f / kSteps;
    const float base = cumulative_[step], want = d - base, t0 = lo;
    // First guess: the share of the step's length, as if the speed were even. The lower limit
    // avoids dividing by zero on a step without length.
    float t = lo + (hi - lo) * (want / std::max(cumulative_[step + 1] - base, 1e-9f));
    for (int it = 0; it < 8; ++it) {
        float err = ArcLength(segment, t0, t) - want;
        if (std::fabs(err) < 1e-6f) break;
        // The bracket shrinks around the answer each round, while t0 stays at the step's start
        // because want is measured from there.
        if (err > 0) hi = t;
        else lo = t;
        float speed = TangentAt(float(segment) + t).Length();
        float next = speed > 1e-6f ? t - err / speed : (lo + hi) * 0.5f;
        t = next > lo && next < hi ? next : (lo + hi) * 0.5f;
    }
    return float(segment) + t;
}

Vec3 CatmullRomSpline::DirectionAtDistance(float d) const {
    Vec3 v = TangentAt(ParameterAtDistance(d));
    float len = v.Length();
    if (len > 1e-6f) return v * (1.f / len);
    // A standing point (doubled points): the way to the next place along.
    if (points_.size() >= 2) {
        // Points on both sides are used, so this also works at either end, where one of them is
        // clamped.
        Vec3 step = PointAtDistance(d + 1e-3f) - PointAtDistance(d - 1e-3f);
        float s = step.Length();
        if (s > 1e-7f) return step * (1.f / s);
    }
    return {1, 0, 0};
}

} // namespace engine
