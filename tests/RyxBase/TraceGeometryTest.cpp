/*
 * Covers the geometry behind tracing in two layers. The plain tests check the math helpers on
 * hand-worked values: segment counts, near-zero guards, nearest points, half planes and Bezier
 * points. The fixture tests put shapes under a container and check the point lists it builds,
 * including which shapes are skipped, how its transform applies and when the lists are rebuilt.
 */
#include <gtest/gtest.h>

#include "RyxBase/TraceCurve/GeometryContainer.h"
#include "RyxBase/TraceCurve/MathHelper.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

using namespace TraceCurve;
using engine::Vec2;
using engine::Vec3;

namespace {

// The tolerance holds for each axis separately, not for the distance between the points.
void ExpectNear(Vec3 a, Vec3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

struct GeometryFixture : ::testing::Test {
    // Members are initialized in the order they are declared: the engine has to come before the
    // objects, and the root before its container.
    engine::Engine engine;
    engine::GameObject* root = engine::GameObject::Create("Figure");
    GeometryContainer* container = root->AddComponent<GeometryContainer>();

    template <class T> T* Add() {
        auto* go = engine::GameObject::Create("shape", root->transform());
        T* g = go->AddComponent<T>();
        // Shapes are listed in the order they are added, and the point lists come out in that same
        // order.
        container->Objects.emplace_back(g);
        return g;
    }
};

} // namespace

TEST(TraceMath, CurveSegmentCountsFromSquaredDistances) {
    struct Case {
        Vec3 s, t1, t2, e;
        int expected;
    };
    // The count is half the sum of four squared distances, kept between 16 and 64 and cut to a
    // whole number. In the first row that is (1 + 9 + 4 + 1) / 2 = 7.5, raised to 16.
    const Case cases[] = {
        {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, 16},     // 7.5 -> floor 16
        {{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}, 64}, // 250 -> cap 64
        // (25 + 0 + 25 + 16) / 2 = 33: the third term pairs End with StartTangent.
        {{0, 0, 0}, {5, 0, 0}, {5, 4, 0}, {0, 0, 0}, 33},
        {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {6, 0, 0}, 36},     // (16 + 36 + 4 + 16) / 2
        {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {6, 1, 0}, 37},     // 37.5 truncated
    };
    for (const Case& c : cases) {
        // Each case gets its own engine, which has to exist before the object that carries the
        // curve.
        engine::Engine engine;
        auto* go = engine::GameObject::Create("c");
        auto* curve = go->AddComponent<Curve>();
        curve->Start = c.s, curve->StartTangent = c.t1, curve->EndTangent = c.t2, curve->End = c.e;
        EXPECT_EQ(MathHelper::GetCurveSegmentsCount(*curve), c.expected);
    }
}

TEST(TraceMath, NonZeroAndNearestPoints) {
    // Values too close to zero are pushed out to Eps and keep their sign, with zero itself going
    // to the positive side; larger ones pass unchanged.
    EXPECT_EQ(MathHelper::GetNonZeroValue(0), MathHelper::Eps);
    EXPECT_EQ(MathHelper::GetNonZeroValue(-1e-7f), -MathHelper::Eps);
    EXPECT_EQ(MathHelper::GetNonZeroValue(0.5f), 0.5f);
    ExpectNear(MathHelper::GetNonZeroVector({2, 0, -0.f}), {2, MathHelper::Eps, MathHelper::Eps});

    Vec3 a{0, 0, 0}, b{10, 0, 0};
    // Projections past either end are clamped to that end: x 12 gives b and x -5 gives a. When
    // both ends are the same point, that point is the answer and no division by a zero length
    // takes place.
    ExpectNear(MathHelper::NearestPointOnFiniteLine(a, b, {12, 3, 0}), b);
    ExpectNear(MathHelper::NearestPointOnFiniteLine(a, b, {-5, 3, 0}), a);
    ExpectNear(MathHelper::NearestPointOnFiniteLine(a, b, {4, 3, 0}), {4, 0, 0});
    ExpectNear(MathHelper::NearestPointOnFiniteLine(a, a, {4, 3, 0}), a);
    // Here the result is a signed distance along the direction, not a point: x 4 measured along
    // (-1, 0, 0) is -4. A zero direction gives 0.
    EXPECT_FLOAT_EQ(MathHelper::NearestPointOnLine(a, {-1, 0, 0}, {4, 3, 0}), -4);
    EXPECT_FLOAT_EQ(MathHelper::NearestPointOnLine(a, {0, 0, 0}, {4, 3, 0}), 0);
}

TEST(TraceMath, PerpendicularsAndHalfSpace) {
    auto p = MathHelper::GetPerpendiculars({0, 0}, {-2, 0});
    EXPECT_EQ(p[0], (Vec2{0, -4}));
    EXPECT_EQ(p[1], (Vec2{0, 4}));
    // Through the current point (0,0) towards the next (1,0): points ahead and behind are told apart.
    auto q = MathHelper::GetPerpendiculars({0, 0}, {1, 0});
    // The two perpendicular points span the line x = 0, so probes at x 0.5 and -0.5 fall on
    // opposite sides. A probe exactly on the line gives false.
    bool ahead = MathHelper::HalfSpace(q[0], q[1], {0.5f, 3});
    bool behind = MathHelper::HalfSpace(q[0], q[1], {-0.5f, 3});
    bool level = MathHelper::HalfSpace(q[0], q[1], {0, 3});
    EXPECT_NE(ahead, behind);
    EXPECT_FALSE(level);
    // At 0.5 the weights are 1/8, 3/8, 3/8 and 1/8, so x = 30/8 + 10/8 = 5 and y = 60/8 = 7.5.
    ExpectNear(MathHelper::CalculateCubicBezierPoint(0.5f, {0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}),
               {5, 7.5f, 0});
}

TEST_F(GeometryFixture, PointListsSkipEmptySlotsAndNoneShapes) {
    auto* line = Add<Line>();
    container->Objects.emplace_back(nullptr);
    Add<Geometry>(); // a shape of no type
    auto* curve = Add<Curve>();
    curve->Start = {0, 0, 0}, curve->StartTangent = {1, 0, 0}, curve->EndTangent = {2, 0, 0}, curve->End = {3, 0, 0};
    auto* dot = Add<Dot>();
    dot->Start = dot->End = {5, 5, 0};

    EXPECT_TRUE(container->SegmentsData.empty()); // nothing before the first frame
    engine.Step(1.f / 60);
    // Five slots give three lists, so the two indexes drift apart: the curve is slot 3 but list 1,
    // and the dot is slot 4 but list 2.
    ASSERT_EQ(container->SegmentsData.size(), 3u);
    EXPECT_EQ(container->SegmentsData[0].Object.get(), line);
    EXPECT_EQ(container->SegmentsData[1].Object.get(), curve);
    EXPECT_EQ(container->SegmentsData[2].Object.get(), dot);
    const auto& pts = container->SegmentsData[1].Points;
    // The curve gets the minimum of 16 segments, and 16 segments have 17 points.
    ASSERT_EQ(pts.size(), 17u);
    ExpectNear(pts.front(), {0, 0, 0});
    ExpectNear(pts.back(), {3, 0, 0});
    // A dot still has two points, its Start and its End, which coincide here.
    EXPECT_EQ(container->SegmentsData[2].Points.size(), 2u);
    // The flag is down again after the rebuild; setting it asks a later frame for another one.
    EXPECT_FALSE(container->UpdateSegmentsData);
}

TEST_F(GeometryFixture, ContainerScaleRotationAndPositionButNotParentScale) {
    Add<Line>();
    root->transform()->SetPosition({3, 1, 0});
    root->transform()->SetLocalScale({2, 2, 0});
    container->UpdateSegments();
    const auto& pts = container->SegmentsData[0].Points;
    // The line's default ends are at x -1 and 1. Scaled by 2 and moved by (3, 1), they land at x 1
    // and 5.
    ExpectNear(pts[0], {1, 1, 0});
    ExpectNear(pts[1], {5, 1, 0});

    // Rotated a quarter turn; a scaled parent does not scale the figure.
    auto* parent = engine::GameObject::Create("parent");
    parent->transform()->SetLocalScale({3, 3, 3});
    root->transform()->SetParent(parent->transform(), false);
    root->transform()->SetLocalPosition({0, 0, 0});
    root->transform()->SetLocalScale({1, 1, 1});
    root->transform()->SetLocalEulerAngles({0, 0, 90});
    // A copy of the lists from before the rebuild, for the last check.
    auto before = container->SegmentsData;
    container->UpdateSegmentsData = true;
    engine.Step(1.f / 60);
    // The quarter turn takes (-1, 0) to (0, -1) and (1, 0) to (0, 1). Had the parent's scale
    // counted, the ends would be at -3 and 3.
    ExpectNear(container->SegmentsData[0].Points[0], {0, -1, 0});
    ExpectNear(container->SegmentsData[0].Points[1], {0, 1, 0});
    // Holders of the old list keep the old points.
    ExpectNear(before[0].Points[0], {1, 1, 0});
}
