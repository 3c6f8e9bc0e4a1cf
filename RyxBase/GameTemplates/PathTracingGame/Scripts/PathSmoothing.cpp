/*
 * Turns a stroke's raw points into a denser curve: it pads the list with one extra control at each
 * end, then samples the cubic between neighbouring controls at even parameter steps.
 */
#include "RyxBase/GameTemplates/PathTracingGame/Scripts/PathSmoothing.h"

#include <algorithm>
#include <cmath>

namespace RyxBase::GameTemplates::PathTracingGame::Scripts::PathSmoothing {

using engine::Vec3;

std::vector<Vec3> GetSmoothPoints(const std::vector<Vec3>& points, int smooth) {
    const int n = static_cast<int>(points.size());
    // With two or more points, a smooth of 0 or less gives an empty list; a single point comes
    // back whatever smooth is.
    if (n == 0) return {};
    if (n == 1) return {points[0]};
    // Controls: the points with one more beyond each end, mirrored, or wrapped round for a loop.
    std::vector<Vec3> c(static_cast<size_t>(n) + 2);
    std::copy(points.begin(), points.end(), c.begin() + 1);
    c[0] = points[0] + (points[0] - points[1]);
    c[static_cast<size_t>(n) + 1] = points[static_cast<size_t>(n) - 1] + (points[static_cast<size_t>(n) - 1] - points[static_cast<size_t>(n) - 2]);
    // When the ends meet, the outer controls become the second-last and the second point, so the
    // direction carries on across the join.
    if ((c[1] - c[static_cast<size_t>(n)]).SqrLength() < 1e-10f) {
        c[0] = c[static_cast<size_t>(n) - 1];
        c[static_cast<size_t>(n) + 1] = c[2];
    }
    const int count = (n + 2) * std::max(smooth, 0);
    const int sections = n - 1;
    std::vector<Vec3> out;
    out.reserve(static_cast<size_t>(count));
    for (int i = 1; i <= count; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(count);
        // Three points at smooth 8 give 40 samples over 2 sections: sample 20 has k = 1, u = 0,
        // exactly the middle point. At t = 1 the floor would give section 2, so the min keeps k at
        // 1 with u = 1, the last point.
        int k = std::min(static_cast<int>(std::floor(t * static_cast<float>(sections))), sections - 1);
        float u = t * static_cast<float>(sections) - static_cast<float>(k);
        const Vec3 &a = c[static_cast<size_t>(k)], &b = c[static_cast<size_t>(k) + 1], &cc = c[static_cast<size_t>(k) + 2],
                   &d = c[static_cast<size_t>(k) + 3];
        float u2 = u * u, u3 = u2 * u;
        out.push_back(((-a + b * 3.f - cc * 3.f + d) * u3 + (a * 2.f - b * 5.f + cc * 4.f - d) * u2 + (-a + cc) * u + b * 2.f) * 0.5f);
    }
    return out;
}

} // namespace RyxBase::GameTemplates::PathTracingGame::Scripts::PathSmoothing
