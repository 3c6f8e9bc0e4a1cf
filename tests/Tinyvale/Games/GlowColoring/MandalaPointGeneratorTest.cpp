/*
 * Checks how one stroke point is copied into a ring around the origin, and which colours the brush
 * palette gives. GetFullAngle is first pinned against known directions, because the later tests
 * measure the copies with it. The spacing tests then compare radius and angle of the points from
 * GetPoints. The last test covers the palette and the rainbow stops built from it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Tinyvale/Games/GlowColoring/ColorProvider.h"
#include "Tinyvale/Games/GlowColoring/MandalaPointGenerator.h"

using engine::Vec2;

namespace {
float ClockwiseDegrees(Vec2 p) { return MandalaPointGenerator::GetFullAngle(p); }
} // namespace

TEST(MandalaPointGenerator, AnglesRunClockwiseFromStraightUp) {
    struct Case { Vec2 p; float degrees; } cases[] = {
        {{0, 2}, 0}, {{3, 0}, 90}, {{0, -1}, 180}, {{-4, 0}, 270}, {{1, 1}, 45}, {{-1, 1}, 315}, {{0, 0}, 0},
    };
    for (auto& c : cases) EXPECT_NEAR(MandalaPointGenerator::GetFullAngle(c.p), c.degrees, 1e-3f) << c.p.x << "," << c.p.y;
}

// Every count, the awkward ones (7, 11) included, spreads the copies evenly around the circle and keeps
// them on the stroke's radius, going clockwise.
TEST(MandalaPointGenerator, CopiesAreEvenlySpacedForEveryCount) {
    const Vec2 sources[] = {{0, 3}, {2.5f, -1.5f}, {-4, 0.5f}};
    for (Vec2 s : sources)
        for (int n = 1; n <= 13; ++n) {
            auto pts = MandalaPointGenerator::GetPoints(s, n);
            ASSERT_EQ(int(pts.size()), n);
            // Compared exactly, not with a tolerance: the first copy has to be the stroke itself,
            // without rounding from a rotation.
            EXPECT_EQ(pts[0].x, s.x);
            EXPECT_EQ(pts[0].y, s.y);
            float r = std::sqrt(s.x * s.x + s.y * s.y);
            for (int k = 0; k < n; ++k) {
                EXPECT_NEAR(std::sqrt(pts[k].x * pts[k].x + pts[k].y * pts[k].y), r, 1e-4f);
                // From straight up with n = 7, copy 6 is expected at 360 * 6 / 7, about 308.57
                // degrees.
                float expected = std::fmod(ClockwiseDegrees(s) + 360.f * k / n, 360.f);
                float got = ClockwiseDegrees(pts[k]);
                // The remainder folds the difference into -180 to 180, so 359.999 against 0 counts
                // as 0.001 apart and not as almost a full turn.
                float diff = std::fabs(std::remainder(got - expected, 360.f));
                EXPECT_LT(diff, 0.01f) << "n=" << n << " k=" << k;
            }
        }
}

TEST(MandalaPointGenerator, SevenPointsLeaveNoGapToTheStroke) {
    auto pts = MandalaPointGenerator::GetPoints({0, 5}, 7);
    // The last copy is one even step before the stroke, not 54 degrees away.
    EXPECT_NEAR(ClockwiseDegrees(pts[6]), 360.f * 6 / 7, 0.01f);
}

TEST(MandalaPointGenerator, AStrokeAtTheOriginKeepsEveryCopyThere) {
    for (auto p : MandalaPointGenerator::GetPoints({0, 0}, 5)) {
        EXPECT_NEAR(p.x, 0, 1e-6f);
        EXPECT_NEAR(p.y, 0, 1e-6f);
    }
}

TEST(ColorProvider, PaletteIsClampedAndTheRainbowRunsThroughTheFirstEight) {
    using Tinyvale::GlowColoring::ColorProvider;
    EXPECT_EQ(ColorProvider::GetColor(-3).r, 1);
    EXPECT_EQ(ColorProvider::GetColor(-3).g, 0);
    EXPECT_FLOAT_EQ(ColorProvider::GetColor(1).g, 0.618f);
    EXPECT_FLOAT_EQ(ColorProvider::GetColor(12).b, 0.225f); // the last colour
    auto& rainbow = ColorProvider::GetRainbowColor();
    ASSERT_EQ(rainbow.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        // Stops sit at 0, 0.125 and so on up to 0.875, so the last one lies short of 1.
        EXPECT_FLOAT_EQ(rainbow[i].time, 0.125f * i);
        EXPECT_FLOAT_EQ(rainbow[i].color.g, ColorProvider::GetColor(i).g);
        EXPECT_EQ(rainbow[i].color.a, 1);
    }
    EXPECT_TRUE(Tinyvale::GlowColoring::IsRainbowMarker({0, 0, 0, 0}));
    EXPECT_FALSE(Tinyvale::GlowColoring::IsRainbowMarker({0, 0, 0, 1}));
}
