/*
 * Computes the shapes of punch, shake, jump and path motion. ShakeOffsets draws the random offsets
 * once and SampleShake reads between them, so a shake stays the same however often it is sampled.
 * The path constructors sample their curve into points for ArcPolyline, which sums the lengths so
 * that positions can be looked up by distance.
 */
#include "engine/tween/Motion.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/path/CatmullRomSpline.h"

namespace engine {

int MotionSteps(int vibrato, float duration) {
    return std::max(2, static_cast<int>(std::lround(static_cast<float>(std::max(0, vibrato)) * duration)));
}

// Half sine waves that shrink by 1 - t, so it starts and ends at 0; elasticity scales only the
// backward ones. With 4 swings, t = 0.375 and elasticity 0.5, the sine is -1 and the result -0.5 *
// 0.625 = -0.3125.
float PunchWave(float t, int swings, float elasticity) {
    t = mathf::Clamp01(t);
    float s = std::sin(kPi * static_cast<float>(std::max(1, swings)) * t);
    if (s < 0) s *= mathf::Clamp01(elasticity);
    return s * (1.f - t);
}

std::vector<Vec3> ShakeOffsets(Vec3 strength, int count, float randomness, bool fadeOut) {
    count = std::max(1, count);
    float spread = mathf::Clamp(randomness, 0.f, 180.f);
    std::vector<Vec3> out;
    out.reserve(static_cast<size_t>(count));
    float angle = Random::Range(0.f, 360.f);
    for (int i = 0; i < count; ++i) {
        // Each offset points roughly opposite the last; spread 0 gives an exact back and forth,
        // 180 any direction.
        if (i > 0) angle += 180.f + Random::Range(-spread, spread);
        float fade = fadeOut ? 1.f - static_cast<float>(i) / static_cast<float>(count) : 1.f;
        // The z axis (a 2D rotation) swings side to side, with a random reach.
        float reach = 1.f - Random::Range(0.f, spread / 180.f) * 0.5f;
        float side = (i % 2 == 0) ? 1.f : -1.f;
        float a = angle * kDeg2Rad;
        out.push_back(Vec3{strength.x * std::cos(a), strength.y * std::sin(a), strength.z * side * reach} * fade);
    }
    return out;
}

Vec3 SampleShake(const std::vector<Vec3>& offsets, float t) {
    if (offsets.empty()) return {};
    t = mathf::Clamp01(t);
    // A zero key stands before and after the offsets, so 3 offsets make 4 segments; t = 0.375
    // gives x = 1.5, halfway between the first and second offset.
    const float segments = static_cast<float>(offsets.size() + 1);
    float x = t * segments;
    int k = std::min(static_cast<int>(x), static_cast<int>(offsets.size()));
    float f = x - static_cast<float>(k);
    auto key = [&](int i) { return (i <= 0 || i > static_cast<int>(offsets.size())) ? Vec3{} : offsets[static_cast<size_t>(i - 1)]; };
    return Vec3::Lerp(key(k), key(k + 1), f);
}

// One parabola from 0 to 1 and back for each jump; with 2 jumps, t = 0.25 is a peak and t = 0.5 a
// landing.
float JumpArc(float t, int jumps) {
    t = mathf::Clamp01(t);
    float x = t * static_cast<float>(std::max(1, jumps));
    float f = x - std::floor(x);
    if (t >= 1.f) f = 0.f;
    return 4.f * f * (1.f - f);
}

// cumulative_[i] is the distance along the line up to sample i, so it starts at 0 and never falls,
// as PieceAt's binary search needs.
ArcPolyline::ArcPolyline(std::vector<Vec3> samples) : samples_(std::move(samples)) {
    cumulative_.resize(samples_.size());
    if (samples_.empty()) return;
    cumulative_[0] = 0;
    for (size_t i = 1; i < samples_.size(); ++i) cumulative_[i] = cumulative_[i - 1] + Vec3::Distance(samples_[i - 1], samples_[i]);
}

// Gives the index of the sample that ends the piece holding d. With lengths 0, 3, 7 a d of 3 gives
// 2, and 7 is clamped to 2. Needs at least two samples, or the clamp's limits cross.
size_t ArcPolyline::PieceAt(float d) const {
    auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), d);
    size_t i = static_cast<size_t>(it - cumulative_.begin());
    return std::clamp<size_t>(i, 1, samples_.size() - 1);
}

Vec3 ArcPolyline::PointAtDistance(float d) const {
    if (samples_.empty()) return {};
    if (samples_.size() == 1 || Length() <= 0) return samples_.front();
    d = mathf::Clamp(d, 0.f, Length());
    if (d >= Length()) return samples_.back();
    size_t i = PieceAt(d);
    float seg = cumulative_[i] - cumulative_[i - 1];
    float f = seg > 0 ? (d - cumulative_[i - 1]) / seg : 0.f;
    return Vec3::Lerp(samples_[i - 1], samples_[i], f);
}

Vec3 ArcPolyline::DirectionAtDistance(float d) const {
    if (samples_.size() < 2 || Length() <= 0) return {1, 0, 0};
    d = mathf::Clamp(d, 0.f, Length());
    size_t i = PieceAt(d);
    // Repeated samples make pieces of no length; look on to the next piece that goes somewhere.
    while (i + 1 < samples_.size() && cumulative_[i] - cumulative_[i - 1] <= 0) ++i;
    Vec3 v = samples_[i] - samples_[i - 1];
    float len = v.Length();
    return len > 0 ? v * (1.f / len) : Vec3{1, 0, 0};
}

float ArcPolyline::DistanceOfNearestPoint(Vec3 point) const {
    if (samples_.size() < 2) return 0;
    float best = Vec3::Distance(point, samples_[0]), at = 0;
    for (size_t i = 1; i < samples_.size(); ++i) {
        Vec3 a = samples_[i - 1], v = samples_[i] - a;
        float seg = cumulative_[i] - cumulative_[i - 1];
        // Projects the point on the piece: seg squared turns the dot product into a fraction, held
        // to 0..1 to stay between the two samples.
        float f = seg > 0 ? mathf::Clamp01(Vec3::Dot(point - a, v) / (seg * seg)) : 0.f;
        float d = Vec3::Distance(point, a + v * f);
        if (d < best) {
            best = d;
            at = cumulative_[i - 1] + f * seg;
        }
    }
    return at;
}

PathCurve::PathCurve(const std::vector<Vec3>& points, PathType type, int resolution) {
    if (points.empty()) return;
    std::vector<Vec3> samples;
    if (type == PathType::Linear || points.size() < 3) {
        samples = points;
    } else {
        resolution = std::max(1, resolution);
        const size_t n = points.size();
        // Mirrored end points give the curve straight-ish ends.
        auto at = [&](long i) {
            if (i < 0) return points[0] * 2.f - points[1];
            if (i >= static_cast<long>(n)) return points[n - 1] * 2.f - points[n - 2];
            return points[static_cast<size_t>(i)];
        };
        samples.push_back(points[0]);
        for (size_t i = 0; i + 1 < n; ++i) {
            long k = static_cast<long>(i);
            for (int s = 1; s <= resolution; ++s)
                samples.push_back(CatmullRomPoint(at(k - 1), at(k), at(k + 1), at(k + 2), static_cast<float>(s) / static_cast<float>(resolution)));
            // Puts the given point itself in place of the computed one, so rounding cannot move
            // the path off it.
            samples.back() = points[i + 1];
        }
    }
    line_ = ArcPolyline(std::move(samples));
}

// t is a share of the length, not of the point count, so even steps of t cover even distances
// along the path.
Vec3 PathCurve::At(float t) const { return line_.PointAtDistance(mathf::Clamp01(t) * line_.Length()); }

namespace {
Vec3 UnitOrZero(Vec3 v) {
    float len = v.Length();
    return len > 1e-6f ? v * (1.f / len) : Vec3{};
}

Vec3 Bezier(Vec3 a, Vec3 b, Vec3 c, Vec3 d, float t) {
    float u = 1.f - t;
    return a * (u * u * u) + b * (3.f * u * u * t) + c * (3.f * u * t * t) + d * (t * t * t);
}
} // namespace

SmoothPath::SmoothPath(const std::vector<Vec3>& points, int samplesPerPiece) {
    const size_t n = points.size();
    if (n == 0) return;
    if (n == 1) {
        controls_ = points;
        line_ = ArcPolyline(points);
        return;
    }
    // Control points on each side of an anchor, along the bisector of the directions to its neighbours,
    // at half the distance to each neighbour.
    std::vector<Vec3> before(n), after(n);
    for (size_t i = 0; i < n; ++i) {
        Vec3 p = points[i];
        if (i == 0 || i == n - 1) continue;
        Vec3 toPrev = points[i - 1] - p, toNext = points[i + 1] - p;
        // The unit directions subtracted give the way through the anchor, whatever the distances.
        // If both neighbours lie the same way they cancel, and both control points fall on the
        // anchor.
        Vec3 tangent = UnitOrZero(UnitOrZero(toNext) - UnitOrZero(toPrev));
        before[i] = p - tangent * (toPrev.Length() * 0.5f);
        after[i] = p + tangent * (toNext.Length() * 0.5f);
    }
    // The ends aim at the control point next to them, so a path starts and ends along its first and last turn.
    after[0] = n > 2 ? (points[0] + before[1]) * 0.5f : Vec3::Lerp(points[0], points[1], 1.f / 3.f);
    // With two points the controls sit at one and two thirds, which makes a straight line.
    before[n - 1] = n > 2 ? (points[n - 1] + after[n - 2]) * 0.5f : Vec3::Lerp(points[0], points[1], 2.f / 3.f);

    samplesPerPiece = std::max(1, samplesPerPiece);
    std::vector<Vec3> samples;
    samples.reserve((n - 1) * static_cast<size_t>(samplesPerPiece) + 1);
    samples.push_back(points[0]);
    controls_.push_back(points[0]);
    for (size_t i = 0; i + 1 < n; ++i) {
        // Stored as the first anchor, then two controls and an anchor per piece: 4 points give 10
        // entries.
        controls_.insert(controls_.end(), {after[i], before[i + 1], points[i + 1]});
        for (int s = 1; s <= samplesPerPiece; ++s)
            samples.push_back(Bezier(points[i], after[i], before[i + 1], points[i + 1], static_cast<float>(s) / static_cast<float>(samplesPerPiece)));
        samples.back() = points[i + 1];
    }
    line_ = ArcPolyline(std::move(samples));
}

} // namespace engine
