#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/path/CurvePath.h"
#include "engine/path/SplineFollower.h"
#include "engine/path/SplinePath.h"

using namespace engine;

namespace {
// The spline's length by a dense polyline through it: the reference its quadrature must meet.
float DenseLength(const CatmullRomSpline& s, int samples) {
    float len = 0;
    Vec3 prev = s.PointAt(0);
    for (int i = 1; i <= samples; ++i) {
        Vec3 p = s.PointAt(float(s.SegmentCount()) * float(i) / float(samples));
        len += Vec3::Distance(prev, p);
        prev = p;
    }
    return len;
}
} // namespace

// Uneven spacing, a sharp turn and a loop-back: the arc length agrees with dense sampling, and every
// distance lands on the spline at that arc length from the start.
TEST(CatmullRomSpline, ArcLengthMatchesDenseSamplingAndDistancesLandWhereTheySay) {
    const std::vector<std::vector<Vec3>> shapes = {
        {{0, 0, 0}, {4, 0, 0}},                                    // a straight run
        {{0, 0, 0}, {1, 3, 0}, {5, 3.5f, 0}, {6, -2, 0}, {2, -1, 0}}, // a wandering flight
        {{-8, 0, 0}, {-7.5f, 0.2f, 0}, {0, 4, 0}, {8, 0, 0}},      // points bunched at one end
        {{0, 0, 0}, {3, 0, 0}, {3, 0, 0}, {3, 3, 0}},              // a doubled point
    };
    for (size_t k = 0; k < shapes.size(); ++k) {
        CatmullRomSpline s(shapes[k]);
        const float dense = DenseLength(s, 20000);
        EXPECT_NEAR(s.Length(), dense, dense * 1e-4f + 1e-4f) << "shape " << k;
        // The spline passes through its points.
        for (size_t i = 0; i < shapes[k].size(); ++i)
            EXPECT_LT(Vec3::Distance(s.PointAt(float(i)), shapes[k][i]), 1e-4f) << "shape " << k << " point " << i;
        // Walk it densely, noting the arc length at each sample, and ask for those distances.
        float walked = 0;
        Vec3 prev = s.PointAt(0);
        for (int i = 1; i <= 4000; ++i) {
            Vec3 p = s.PointAt(float(s.SegmentCount()) * float(i) / 4000.f);
            walked += Vec3::Distance(prev, p);
            prev = p;
            if (i % 400 == 0) {
                EXPECT_LT(Vec3::Distance(s.PointAtDistance(walked), p), 2e-3f) << "shape " << k << " at " << walked;
            }
        }
    }
    CatmullRomSpline wander(shapes[1]);
    EXPECT_EQ(wander.PointAtDistance(-3), shapes[1].front());
    EXPECT_LT(Vec3::Distance(wander.PointAtDistance(1e6f), shapes[1].back()), 1e-4f);
    Vec3 d = wander.DirectionAtDistance(wander.Length() * 0.5f);
    EXPECT_NEAR(d.Length(), 1, 1e-4f);
    EXPECT_NEAR(CatmullRomSpline(shapes[3]).DirectionAtDistance(3).Length(), 1, 1e-4f); // through the doubled point
    // No points or one point: nowhere to go, and no crash.
    EXPECT_EQ(CatmullRomSpline().Length(), 0);
    EXPECT_EQ(CatmullRomSpline().PointAtDistance(2), Vec3{});
    EXPECT_EQ(CatmullRomSpline({{1, 2, 0}}).PointAtDistance(2), (Vec3{1, 2, 0}));
    EXPECT_EQ(CatmullRomSpline({{1, 2, 0}}).DirectionAtDistance(2), (Vec3{1, 0, 0}));
}

// A follower at speed v reaches the end of a path of length L after L / v seconds, raising its event
// once, and stays there; it moves at the same speed on a spline and on a curve path, scaled or not.
TEST(SplineFollower, ReachesTheEndAfterLengthOverSpeedAndSaysSoOnce) {
    Engine engine;
    auto* road = GameObject::Create("Road");
    road->transform()->SetPosition({1, 1, 0});
    road->transform()->SetLocalScale({2, 2, 1});
    auto* spline = road->AddComponent<SplinePath>();
    spline->SetPoints({{0, 0, 0}, {2, 2, 0}, {5, 1, 0}, {7, 3, 0}});
    auto* curve = GameObject::Create("Curve")->AddComponent<CurvePath>();
    curve->SetPoints({{0, 0, 0}, {3, 2, 0}, {6, 0, 0}});
    const float dt = 1.f / 50.f;
    for (PathShape* path : std::vector<PathShape*>{spline, curve}) {
        auto* bird = GameObject::Create("Bird");
        auto* f = bird->AddComponent<SplineFollower>();
        f->speed = 3;
        f->followRotation = true;
        int ends = 0;
        f->onEndReached.AddListener([&] { ++ends; });
        f->SetPath(path);
        EXPECT_EQ(bird->transform()->position(), path->GetPointAtDistance(0));
        const int frames = static_cast<int>(std::ceil(path->length() / f->speed / dt));
        Vec3 prev = bird->transform()->position();
        for (int i = 1; i < frames; ++i) {
            engine.Step(dt);
            Vec3 p = bird->transform()->position();
            // Even speed: each frame covers speed * dt of path (a chord a touch shorter on a bend).
            float step = Vec3::Distance(prev, p);
            EXPECT_LE(step, f->speed * dt * 1.001f);
            EXPECT_GT(step, f->speed * dt * 0.9f);
            prev = p;
            ASSERT_EQ(ends, 0) << "frame " << i;
        }
        EXPECT_NEAR(f->distance(), f->speed * dt * float(frames - 1), 1e-3f);
        EXPECT_NEAR(bird->transform()->eulerAngles().z, std::fmod(path->GetAngleAtDistance(f->distance()) + 360.f, 360.f), 0.05f);
        engine.Step(dt);
        EXPECT_EQ(ends, 1);
        EXPECT_TRUE(f->endReached());
        EXPECT_LT(Vec3::Distance(bird->transform()->position(), path->GetPointAtDistance(path->length())), 1e-4f);
        engine.Step(dt);
        engine.Step(dt);
        EXPECT_EQ(ends, 1);
    }
    // The spline's length follows its object's scale.
    EXPECT_NEAR(spline->length(), 2 * spline->spline().Length(), 1e-4f);
}

// A follower whose path is destroyed stays where it is; one that ends by destroying itself does not
// touch itself after.
TEST(SplineFollower, SurvivesItsPathAndItsOwnEnd) {
    Engine engine;
    auto* road = GameObject::Create("Road");
    auto* spline = road->AddComponent<SplinePath>();
    spline->SetPoints({{0, 0, 0}, {1, 0, 0}});
    auto* bird = GameObject::Create("Bird");
    auto* f = bird->AddComponent<SplineFollower>();
    f->speed = 100;
    f->SetPath(spline);
    f->onEndReached.AddListener([bird] { Destroy(bird); });
    auto* other = GameObject::Create("Other")->AddComponent<SplineFollower>();
    other->SetPath(spline);
    engine.Step(0.02f);
    Destroy(road);
    engine.Step(0.02f);
    Vec3 at = other->transform()->position();
    engine.Step(0.02f);
    EXPECT_EQ(other->transform()->position(), at);
    EXPECT_EQ(other->path(), nullptr);
}
