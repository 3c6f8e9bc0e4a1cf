/*
 * Rotates a point about the world origin by going through its compass-style angle and its distance
 * from the origin.
 */
#include "Tinyvale/Games/GlowColoring/MandalaPointGenerator.h"

#include <algorithm>
#include <cmath>

std::vector<engine::Vec2> MandalaPointGenerator::GetPoints(engine::Vec2 source, int n) {
    std::vector<engine::Vec2> result;
    GetPoints(source, n, result);
    return result;
}

void MandalaPointGenerator::GetPoints(engine::Vec2 source, int n, std::vector<engine::Vec2>& result) {
    n = std::max(n, 1);
    result.resize(static_cast<size_t>(n));
    result[0] = source;
    double r = std::sqrt(double(source.x) * source.x + double(source.y) * source.y);
    // Shifting by 90 here and negating below turns clockwise-from-up into the
    // counterclockwise-from-right angle that cos and sin expect. For (0, 2) and n = 4 the first
    // copy lands on (2, 0).
    double angle = GetFullAngle(source) - 90.0;
    // A fractional step keeps the copies evenly spaced for counts that do not divide 360.
    double step = 360.0 / n;
    for (int k = 1; k < n; ++k) {
        double radians = (angle + step * k) * -0.017453292519943295;
        result[static_cast<size_t>(k)] = {float(r * std::cos(radians)), float(r * std::sin(radians))};
    }
}

float MandalaPointGenerator::GetFullAngle(engine::Vec2 p) {
    double a = std::sqrt(double(p.x) * p.x + double(p.y) * p.y);
    // The origin has no direction and counts as 0, which also avoids dividing by zero; the clamp
    // keeps rounding from pushing acos out of its range.
    double angle = a < 1e-15 ? 0.0 : std::acos(std::clamp(double(p.y) / a, -1.0, 1.0)) * 57.29578;
    // acos covers only 0 to 180, so the left half is reflected: (-1, 0) gives 90, then 270.
    return float(p.x < 0 ? 360.0 - angle : angle);
}
