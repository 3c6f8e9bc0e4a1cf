/*
 * Builds the triangles of a partly filled image in unit-square coordinates, which the caller maps
 * onto its rect. Straight fills are one quad; radial fills are a fan around a centre, swept from a
 * start angle in degrees counter-clockwise from +x. The radial methods differ only in the centre,
 * start angle and full sweep they hand to Radial. An amount of zero leaves the shape empty.
 */
#include "engine/ui/FillGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {
constexpr float kPi = 3.14159265358979f;

// Where a ray from c (inside the unit square) leaves it.
Vec2 ToEdge(Vec2 c, float degrees) {
    float a = degrees * kPi / 180.f;
    Vec2 d{std::cos(a), std::sin(a)};
    float t = 1e9f;
    // The nearer side wins, and an axis the ray barely moves along is skipped, as its division
    // would blow up. From (0.5, 0.5) at 0 degrees only x counts: t = 0.5, giving (1, 0.5).
    if (std::fabs(d.x) > 1e-6f) t = std::min(t, ((d.x > 0 ? 1.f : 0.f) - c.x) / d.x);
    if (std::fabs(d.y) > 1e-6f) t = std::min(t, ((d.y > 0 ? 1.f : 0.f) - c.y) / d.y);
    t = std::max(0.f, t);
    return {mathf::Clamp01(c.x + d.x * t), mathf::Clamp01(c.y + d.y * t)};
}

void Radial(Vec2 c, float start, float sign, float range, FillShape& f) {
    // Sweep positions: both ends plus every corner passed on the way, so the edge stays exact.
    float sweep[6] = {0, range};
    size_t n = 2;
    const Vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (Vec2 k : corners) {
        Vec2 d{k.x - c.x, k.y - c.y};
        // A quarter fill is centred on a corner, and that corner has no direction from itself.
        if (d.SqrLength() < 1e-8f) continue;
        float a = std::atan2(d.y, d.x) * 180.f / kPi;
        // Degrees travelled from the start in the sweep's direction. Clockwise from -90, the
        // corner at -135 comes after (-135 + 90) * -1 = 45.
        float s = mathf::Repeat((a - start) * sign, 360.f);
        if (s > 0 && s < range) sweep[n++] = s;
    }
    std::sort(sweep, sweep + n);
    f.points.push_back(c);
    for (size_t k = 0; k < n; ++k) f.points.push_back(ToEdge(c, start + sign * sweep[k]));
    for (uint32_t i = 1; i + 1 < f.points.size(); ++i) f.indices.insert(f.indices.end(), {0, i, i + 1});
}
} // namespace

FillShape BuildFill(Image::FillMethod method, int origin, bool clockwise, float amount) {
    FillShape f;
    BuildFill(method, origin, clockwise, amount, f);
    return f;
}

void BuildFill(Image::FillMethod method, int origin, bool clockwise, float amount, FillShape& f) {
    f.points.clear();
    f.indices.clear();
    amount = mathf::Clamp01(amount);
    if (amount <= 0) return;
    using M = Image::FillMethod;
    if (method == M::Horizontal || method == M::Vertical) {
        float lo = origin == 1 ? 1 - amount : 0, hi = origin == 1 ? 1 : amount;
        if (method == M::Horizontal) f.points.assign({{lo, 0}, {lo, 1}, {hi, 1}, {hi, 0}});
        else f.points.assign({{0, lo}, {0, hi}, {1, hi}, {1, lo}});
        f.indices.assign({0, 1, 2, 0, 2, 3});
        return;
    }
    float sign = clockwise ? -1.f : 1.f;
    if (method == M::Radial360) {
        const Vec2 c{0.5f, 0.5f};
        const float starts[4] = {-90, 180, 90, 0}; // bottom, left, top, right
        Radial(c, starts[origin & 3], sign, 360.f * amount, f);
        return;
    }
    if (method == M::Radial180) {
        const Vec2 centres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        const float inward[4] = {90, 0, -90, 180};
        // Half the sweep back from the inward direction: clockwise from the bottom starts at 180,
        // passes 90 and ends at 0.
        float start = inward[origin & 3] + (clockwise ? 90.f : -90.f);
        Radial(centres[origin & 3], start, sign, 180.f * amount, f);
        return;
    }
    const Vec2 centres[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const float inward[4] = {45, -45, -135, 135};
    float start = inward[origin & 3] + (clockwise ? 45.f : -45.f);
    Radial(centres[origin & 3], start, sign, 90.f * amount, f);
}

} // namespace engine::ui
