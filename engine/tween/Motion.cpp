#include "engine/tween/Motion.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"

namespace engine {

int MotionSteps(int vibrato, float duration) {
    return std::max(2, static_cast<int>(std::lround(static_cast<float>(std::max(0, vibrato)) * duration)));
}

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
    const float segments = static_cast<float>(offsets.size() + 1);
    float x = t * segments;
    int k = std::min(static_cast<int>(x), static_cast<int>(offsets.size()));
    float f = x - static_cast<float>(k);
    auto key = [&](int i) { return (i <= 0 || i > static_cast<int>(offsets.size())) ? Vec3{} : offsets[static_cast<size_t>(i - 1)]; };
    return Vec3::Lerp(key(k), key(k + 1), f);
}

float JumpArc(float t, int jumps) {
    t = mathf::Clamp01(t);
    float x = t * static_cast<float>(std::max(1, jumps));
    float f = x - std::floor(x);
    if (t >= 1.f) f = 0.f;
    return 4.f * f * (1.f - f);
}

namespace {
Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    return (p1 * 2.f + (p2 - p0) * t + (p0 * 2.f - p1 * 5.f + p2 * 4.f - p3) * t2 + (p1 * 3.f - p0 - p2 * 3.f + p3) * t3) * 0.5f;
}
} // namespace

PathCurve::PathCurve(const std::vector<Vec3>& points, PathType type, int resolution) {
    if (points.empty()) return;
    if (type == PathType::Linear || points.size() < 3) {
        samples_ = points;
    } else {
        resolution = std::max(1, resolution);
        const size_t n = points.size();
        // Mirrored end points give the curve straight-ish ends.
        auto at = [&](long i) {
            if (i < 0) return points[0] * 2.f - points[1];
            if (i >= static_cast<long>(n)) return points[n - 1] * 2.f - points[n - 2];
            return points[static_cast<size_t>(i)];
        };
        samples_.push_back(points[0]);
        for (size_t i = 0; i + 1 < n; ++i) {
            long k = static_cast<long>(i);
            for (int s = 1; s <= resolution; ++s)
                samples_.push_back(CatmullRom(at(k - 1), at(k), at(k + 1), at(k + 2), static_cast<float>(s) / static_cast<float>(resolution)));
            samples_.back() = points[i + 1];
        }
    }
    cumulative_.resize(samples_.size());
    cumulative_[0] = 0;
    for (size_t i = 1; i < samples_.size(); ++i) cumulative_[i] = cumulative_[i - 1] + Vec3::Distance(samples_[i - 1], samples_[i]);
}

Vec3 PathCurve::At(float t) const {
    if (samples_.empty()) return {};
    if (samples_.size() == 1 || Length() <= 0) return t >= 1.f ? samples_.back() : samples_.front();
    float d = mathf::Clamp01(t) * Length();
    auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), d);
    if (it == cumulative_.end()) return samples_.back();
    size_t i = static_cast<size_t>(it - cumulative_.begin());
    if (i == 0) return samples_.front();
    float seg = cumulative_[i] - cumulative_[i - 1];
    float f = seg > 0 ? (d - cumulative_[i - 1]) / seg : 0.f;
    return Vec3::Lerp(samples_[i - 1], samples_[i], f);
}

} // namespace engine
