#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/tween/Motion.h"

using namespace engine;

TEST(MotionTest, PunchSwingsOutAndSettlesAtTheStart) {
    const int swings = MotionSteps(10, 0.5f);
    EXPECT_EQ(swings, 5);
    EXPECT_EQ(MotionSteps(10, 0.05f), 2); // never fewer than two
    EXPECT_FLOAT_EQ(PunchWave(0.f, swings, 1.f), 0.f);
    EXPECT_NEAR(PunchWave(1.f, swings, 1.f), 0.f, 1e-6f);
    // First swing towards the punch, the second back past the start by the elasticity.
    EXPECT_GT(PunchWave(0.1f, swings, 1.f), 0.8f);
    EXPECT_LT(PunchWave(0.3f, swings, 1.f), -0.6f);
    EXPECT_NEAR(PunchWave(0.3f, swings, 0.5f), 0.5f * PunchWave(0.3f, swings, 1.f), 1e-6f);
    EXPECT_FLOAT_EQ(PunchWave(0.3f, swings, 0.f), 0.f);
    EXPECT_FLOAT_EQ(PunchWave(0.3f, swings, 5.f), PunchWave(0.3f, swings, 1.f)); // clamped to 1
}

TEST(MotionTest, ShakeStaysWithinStrengthAndReturnsToZero) {
    Random::InitState(7);
    const Vec3 strength{2, 1, 0};
    auto offsets = ShakeOffsets(strength, 10, 90.f, true);
    ASSERT_EQ(offsets.size(), 10u);
    for (size_t i = 0; i < offsets.size(); ++i) {
        EXPECT_LE(std::fabs(offsets[i].x), 2.f + 1e-5f);
        EXPECT_LE(std::fabs(offsets[i].y), 1.f + 1e-5f);
        EXPECT_EQ(offsets[i].z, 0.f);
    }
    EXPECT_EQ(SampleShake(offsets, 0.f), Vec3{});
    EXPECT_EQ(SampleShake(offsets, 1.f), Vec3{});
    EXPECT_EQ(SampleShake(offsets, 1.f / 11.f), offsets[0]);
    // Fading: the last offset is within a tenth of the strength; without fading, z swings at full reach.
    EXPECT_LE(offsets.back().Length(), 0.1f * strength.Length() + 1e-5f);
    auto flat = ShakeOffsets({0, 0, 10}, 6, 0.f, false);
    for (size_t i = 0; i < flat.size(); ++i) EXPECT_FLOAT_EQ(flat[i].z, i % 2 == 0 ? 10.f : -10.f);
}

TEST(MotionTest, JumpArcsLandBetweenJumps) {
    EXPECT_FLOAT_EQ(JumpArc(0.f, 2), 0.f);
    EXPECT_FLOAT_EQ(JumpArc(0.25f, 2), 1.f);
    EXPECT_NEAR(JumpArc(0.5f, 2), 0.f, 1e-6f);
    EXPECT_FLOAT_EQ(JumpArc(0.75f, 2), 1.f);
    EXPECT_FLOAT_EQ(JumpArc(1.f, 2), 0.f);
    EXPECT_FLOAT_EQ(JumpArc(0.5f, 1), 1.f);
}

TEST(MotionTest, LinearPathWalksAtConstantSpeed) {
    PathCurve path({{0, 0, 0}, {1, 0, 0}, {1, 3, 0}}, PathType::Linear);
    EXPECT_FLOAT_EQ(path.Length(), 4.f);
    EXPECT_EQ(path.At(0.f), (Vec3{0, 0, 0}));
    EXPECT_EQ(path.At(0.25f), (Vec3{1, 0, 0}));
    EXPECT_EQ(path.At(0.5f), (Vec3{1, 1, 0}));
    EXPECT_EQ(path.At(1.f), (Vec3{1, 3, 0}));
    EXPECT_EQ(path.At(2.f), (Vec3{1, 3, 0}));
    EXPECT_EQ(PathCurve({}, PathType::Linear).At(0.5f), Vec3{});
    EXPECT_EQ(PathCurve({{2, 2, 2}}, PathType::CatmullRom).At(0.5f), (Vec3{2, 2, 2}));
}

TEST(MotionTest, CatmullRomPassesThroughEveryWaypointSmoothly) {
    std::vector<Vec3> pts{{0, 0, 0}, {2, 2, 0}, {4, 0, 0}, {6, 2, 0}};
    PathCurve curve(pts, PathType::CatmullRom, 10);
    EXPECT_EQ(curve.At(0.f), pts[0]);
    EXPECT_EQ(curve.At(1.f), pts[3]);
    // It bulges beyond the straight segments, so it is longer than the polyline.
    PathCurve line(pts, PathType::Linear);
    EXPECT_GT(curve.Length(), line.Length());
    // Every waypoint lies on the curve.
    for (const Vec3& p : pts) {
        float best = 1e9f;
        for (int i = 0; i <= 2000; ++i) best = std::min(best, Vec3::Distance(curve.At(static_cast<float>(i) / 2000.f), p));
        EXPECT_LT(best, 0.01f);
    }
}

TEST(MotionTest, SmoothPathPassesThroughItsPointsAndMeasuresDistance) {
    // A straight run is measured exactly, whatever the control points.
    SmoothPath straight({{0, 0, 0}, {1, 0, 0}, {3, 0, 0}});
    EXPECT_NEAR(straight.Length(), 3.f, 1e-4f);
    EXPECT_NEAR(straight.PointAtDistance(2.f).x, 2.f, 1e-3f);
    EXPECT_EQ(straight.PointAtDistance(-1.f), (Vec3{0, 0, 0}));
    EXPECT_EQ(straight.PointAtDistance(10.f), (Vec3{3, 0, 0}));
    EXPECT_NEAR(straight.DirectionAtDistance(1.5f).x, 1.f, 1e-4f);

    // A half circle through five points: about pi long, heading up at the right, left at the top.
    std::vector<Vec3> arc;
    for (int i = 0; i <= 4; ++i) {
        float a = -kPi / 2 + kPi * static_cast<float>(i) / 4.f;
        arc.push_back({std::cos(a), std::sin(a), 0});
    }
    SmoothPath curve(arc, 32);
    EXPECT_NEAR(curve.Length(), kPi, 0.05f);
    Vec3 mid = curve.PointAtDistance(curve.Length() / 2);
    EXPECT_NEAR(mid.x, 1.f, 0.02f);
    EXPECT_NEAR(mid.y, 0.f, 0.02f);
    Vec3 up = curve.DirectionAtDistance(curve.Length() / 2);
    EXPECT_NEAR(up.y, 1.f, 0.02f);
    Vec3 left = curve.DirectionAtDistance(curve.Length());
    EXPECT_NEAR(left.x, -1.f, 0.1f);
    EXPECT_EQ(curve.PointAtDistance(curve.Length()), arc.back());
    // Every point is on the path; the controls follow the anchor, after, before, anchor pattern.
    ASSERT_EQ(curve.controlPoints().size(), 3 * (arc.size() - 1) + 1);
    for (size_t i = 0; i < arc.size(); ++i) EXPECT_EQ(curve.controlPoints()[3 * i], arc[i]);

    // Few or repeated points do not break it.
    EXPECT_EQ(SmoothPath(std::vector<Vec3>{}).Length(), 0.f);
    SmoothPath one({{2, 1, 0}});
    EXPECT_EQ(one.PointAtDistance(5), (Vec3{2, 1, 0}));
    EXPECT_EQ(one.DirectionAtDistance(0), (Vec3{1, 0, 0}));
    SmoothPath repeated({{0, 0, 0}, {0, 0, 0}, {0, 2, 0}});
    EXPECT_NEAR(repeated.Length(), 2.f, 1e-3f);
    EXPECT_NEAR(repeated.DirectionAtDistance(0).y, 1.f, 1e-3f);
}

TEST(MotionTest, SmoothPathFindsTheDistanceOfThePlaceNearestAPoint) {
    // On a straight run: the foot of the perpendicular, and the ends for points beyond them.
    SmoothPath straight({{0, 0, 0}, {1, 0, 0}, {3, 0, 0}});
    struct Case {
        Vec3 point;
        float distance;
    };
    const Case cases[] = {{{2, 5, 0}, 2}, {{0.5f, -1, 0}, 0.5f}, {{-4, 1, 0}, 0}, {{9, -2, 0}, 3}, {{3, 0, 0}, 3}};
    for (const Case& c : cases) EXPECT_NEAR(straight.DistanceOfNearestPoint(c.point), c.distance, 1e-3f) << c.point.x;

    // On a half circle through five points (from the bottom through the right to the top): the place
    // found is as near as any place along the path, and, for a point well outside, lies
    // about in its direction from the centre.
    std::vector<Vec3> arc;
    for (int i = 0; i <= 4; ++i) {
        float a = -kPi / 2 + kPi * static_cast<float>(i) / 4.f;
        arc.push_back({std::cos(a), std::sin(a), 0});
    }
    SmoothPath curve(arc, 32);
    for (float degrees : {-60.f, -20.f, 0.f, 35.f, 80.f}) {
        for (float radius : {0.5f, 2.f, 3.f}) {
            float a = degrees * kDeg2Rad;
            Vec3 point{radius * std::cos(a), radius * std::sin(a), 0};
            float d = curve.DistanceOfNearestPoint(point);
            float found = Vec3::Distance(point, curve.PointAtDistance(d)), best = found;
            for (float s = 0; s <= curve.Length(); s += 0.001f) best = std::min(best, Vec3::Distance(point, curve.PointAtDistance(s)));
            EXPECT_LE(found, best + 1e-4f) << degrees << " " << radius;
            Vec3 p = curve.PointAtDistance(d);
            if (radius > 2.5f) EXPECT_NEAR(std::atan2(p.y, p.x), a, 0.1f) << degrees;
        }
    }
    EXPECT_NEAR(curve.DistanceOfNearestPoint({-2, -1, 0}), 0, 1e-3f);
    EXPECT_NEAR(curve.DistanceOfNearestPoint({-2, 1.5f, 0}), curve.Length(), 1e-3f);

    EXPECT_EQ(SmoothPath(std::vector<Vec3>{}).DistanceOfNearestPoint({1, 1, 0}), 0.f);
    EXPECT_EQ(SmoothPath({{2, 1, 0}}).DistanceOfNearestPoint({5, 5, 0}), 0.f);
}
