/*
 * Checks the shapes behind the colliders: how scale, size, offset and rotation combine, how
 * concave outlines become convex pieces, and how materials and copies behave. Point queries just
 * inside and just outside an expected edge serve as the main probe, along with bounds. Some checks
 * follow a change without a step between, so colliders have to answer for their current settings
 * at once. The decomposition is also tested by itself, without a physics world.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestSupport.h"
#include "engine/core/Templates.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/PolygonDecomposition.h"

using namespace engine;
using physics_test::PhysicsTest;

TEST_F(PhysicsTest, ScaleChangesTheShapeSize) {
    auto* ball = Ball("ball", {0, 0}, 0.5f, RigidbodyType2D::Kinematic);
    auto* circle = ball->GetComponent<CircleCollider2D>();
    EXPECT_FALSE(circle->OverlapPoint({0.8f, 0}));
    // The probe at 0.8 lies outside the radius of 0.5 but inside the doubled one of 1. No step
    // runs in between, so the query itself has to take the new scale into account.
    ball->transform()->SetLocalScale({2, 2, 1});
    EXPECT_TRUE(circle->OverlapPoint({0.8f, 0}));
    EXPECT_NEAR(circle->bounds().size().x, 2.f, 1e-4f);

    auto* box = Box("box", {5, 0}, {1, 1});
    auto* bc = box->GetComponent<BoxCollider2D>();
    EXPECT_NEAR(bc->bounds().size().x, 1.f, 1e-4f);
    box->transform()->SetLocalScale({3, 0.5f, 1});
    Steps(1);
    EXPECT_NEAR(bc->bounds().size().x, 3.f, 1e-3f);
    EXPECT_NEAR(bc->bounds().size().y, 0.5f, 1e-3f);
    // Centred at 5 and now 3 wide, the box reaches to 6.5.
    EXPECT_EQ(Physics2D::OverlapPoint({6.4f, 0}), bc);
    bc->SetSize({2, 2});
    EXPECT_NEAR(bc->bounds().size().x, 6.f, 1e-3f) << "size and scale multiply";
    box->transform()->SetEulerAngles({0, 0, 90});
    // The box measures 2 * 3 = 6 by 2 * 0.5 = 1, and a quarter turn swaps the two, so the 6 shows
    // up in y.
    EXPECT_NEAR(bc->bounds().size().y, 6.f, 1e-3f) << "and the box turns with its object";
}

TEST_F(PhysicsTest, BoundsSitAtTheObjectsDepthWithOffset) {
    auto* box = Box("box", {1, 2}, {2, 4});
    box->transform()->SetPosition({1, 2, 7});
    auto* bc = box->GetComponent<BoxCollider2D>();
    // The offset moves the centre from (1, 2) to (2, 2). With half sizes of 1 and 2 that puts the
    // left edge at 1 and the top at 4.
    bc->SetOffset({1, 0});
    Bounds b = bc->bounds();
    EXPECT_NEAR(b.center.x, 2.f, 1e-4f);
    EXPECT_NEAR(b.center.y, 2.f, 1e-4f);
    EXPECT_FLOAT_EQ(b.center.z, 7.f);
    EXPECT_FLOAT_EQ(b.size().z, 0.f);
    EXPECT_NEAR(b.min().x, 1.f, 1e-4f);
    EXPECT_NEAR(b.max().y, 4.f, 1e-4f);
    bc->SetEnabled(false);
    EXPECT_EQ(bc->bounds().size(), Vec3{}) << "a collider that is off has an empty box at its object";
}

TEST_F(PhysicsTest, ConcavePolygonsAreSplitAndKeepTheirNotch) {
    auto* go = GameObject::Create("L");
    auto* poly = go->AddComponent<PolygonCollider2D>();
    poly->SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    // The L has an inward corner, which no single convex shape can hold.
    EXPECT_GE(poly->shapeCount(), 2);
    EXPECT_TRUE(poly->OverlapPoint({0.5f, 1.5f}));
    EXPECT_TRUE(poly->OverlapPoint({1.5f, 0.5f}));
    EXPECT_FALSE(poly->OverlapPoint({1.5f, 1.5f})) << "the notch stays empty";

    // The size is the full width, so the radius is 1 and the probes at 0.95 and 1.05 lie on either
    // side of the rim. With at most 8 corners a piece, each further piece adds at most 6 to the
    // outline, so 20 corners need at least three.
    poly->CreatePrimitive(20, {2, 2});
    EXPECT_GE(poly->shapeCount(), 3) << "more corners than one shape may have";
    EXPECT_TRUE(poly->OverlapPoint({0, 0}));
    EXPECT_TRUE(poly->OverlapPoint({0.95f, 0}));
    EXPECT_FALSE(poly->OverlapPoint({1.05f, 0}));

    poly->SetPathCount(2);
    // The second path is an island of its own, and the probe at (5.8, 5.2) falls inside its
    // triangle.
    poly->SetPath(1, {{5, 5}, {6, 5}, {6, 6}});
    EXPECT_TRUE(poly->OverlapPoint({5.8f, 5.2f}));
    poly->SetPoints({{0, 0}, {1, 0}, {2, 0}}); // a degenerate outline builds nothing, quietly
    EXPECT_FALSE(poly->OverlapPoint({1, 0}));
    // SetPoints replaces only the first path, so the second keeps its shape even when the first
    // one builds nothing.
    EXPECT_TRUE(poly->OverlapPoint({5.8f, 5.2f}));
}

TEST(PolygonDecomposition, PiecesAreConvexSmallAndCoverTheOutline) {
    using polygon::DecomposeConvex;
    using polygon::SignedArea;
    std::vector<std::vector<Vec2>> outlines = {
        {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}},                       // L, counter-clockwise
        {{0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}, {0, 0}},                       // L, clockwise
        {{0, 0}, {4, 0}, {4, 3}, {3, 3}, {3, 1}, {1, 1}, {1, 3}, {0, 3}},       // U
        {{0, 0}, {3, 0}, {3, 3}, {2, 1}, {1, 3}, {0, 3}, {0, 2}, {0.5f, 1.5f}}, // spiky
    };
    std::vector<Vec2> star;
    for (int i = 0; i < 16; ++i) {
        // Radii of 2.5 and 1 take turns, which gives eight spikes with an inward corner between
        // each two.
        float r = i % 2 ? 1.f : 2.5f, a = 2 * kPi * i / 16.f;
        star.push_back({r * std::cos(a), r * std::sin(a)});
    }
    outlines.push_back(star);
    for (size_t k = 0; k < outlines.size(); ++k) {
        auto pieces = DecomposeConvex(outlines[k], 8);
        ASSERT_FALSE(pieces.empty()) << "outline " << k;
        float area = 0;
        for (auto& p : pieces) {
            EXPECT_LE(p.size(), 8u) << "outline " << k;
            EXPECT_TRUE(polygon::IsConvex(p)) << "outline " << k;
            EXPECT_GT(SignedArea(p), 0) << "pieces wind counter-clockwise";
            area += SignedArea(p);
        }
        // The pieces all wind counter-clockwise, so their areas add up as positive numbers, while
        // a clockwise outline has a negative one: the second L gives -3 and its pieces 3. Hence
        // the absolute value.
        EXPECT_NEAR(area, std::fabs(SignedArea(outlines[k])), 1e-3f) << "outline " << k;
    }
    EXPECT_TRUE(DecomposeConvex({{0, 0}, {1, 1}}).empty());
    // An outline that is already convex and small enough must come back whole, not cut into
    // triangles.
    EXPECT_EQ(DecomposeConvex({{0, 0}, {1, 0}, {1, 1}, {0, 1}}).size(), 1u);
}

TEST_F(PhysicsTest, CapsulesAndEdgesHoldABallUp) {
    auto* ground = GameObject::Create("edge");
    auto* edge = ground->AddComponent<EdgeCollider2D>();
    EXPECT_FALSE(edge->SetPoints({{0, 0}})) << "one point is not a line";
    // The slight dip keeps the middle point off the straight line, giving two distinct edges that
    // are still nearly flat.
    ASSERT_TRUE(edge->SetPoints({{-5, 0}, {0, -0.01f}, {5, 0}}));
    EXPECT_EQ(edge->edgeCount(), 2);
    auto* ball = Ball("ball", {-1, 2});
    Steps(100);
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.05f);

    auto* pill = GameObject::Create("pill");
    pill->transform()->SetPosition({10, 0, 0});
    auto* cap = pill->AddComponent<CapsuleCollider2D>();
    cap->SetSize({1, 3});
    Bounds b = cap->bounds();
    EXPECT_NEAR(b.size().x, 1.f, 1e-3f);
    EXPECT_NEAR(b.size().y, 3.f, 1e-3f);
    EXPECT_TRUE(cap->OverlapPoint({10, 1.45f}));
    // The upper cap is a circle of radius 0.5 around (10, 1). This point is sqrt(0.45^2 + 0.45^2)
    // = 0.64 away from that centre, though a box of the same size would contain it.
    EXPECT_FALSE(cap->OverlapPoint({10.45f, 1.45f})) << "the ends are round";
    cap->SetDirection(CapsuleDirection2D::Horizontal);
    // Lying down, the capsule reaches 1.5 units to each side of x = 10, so 11.45 is just inside
    // its end.
    cap->SetSize({3, 1});
    EXPECT_TRUE(cap->OverlapPoint({11.45f, 0}));
}

TEST_F(PhysicsTest, MaterialsMakeThingsBounce) {
    auto* ground = Box("ground", {0, 0}, {10, 1});
    auto bouncy = std::make_shared<PhysicsMaterial2D>(PhysicsMaterial2D{0.4f, 1.f});
    ground->GetComponent<Collider2D>()->SetSharedMaterial(bouncy);
    EXPECT_FLOAT_EQ(ground->GetComponent<Collider2D>()->bounciness(), 1.f);
    auto* ball = Ball("ball", {0, 4});
    float highest = 0;
    // The three units down to the ground take about 0.78 s or 39 steps. Tracking starts only
    // afterwards, because the starting height of 4 would satisfy the check without any bounce.
    Steps(40); // falls and hits
    for (int i = 0; i < 60; ++i) {
        Steps(1);
        highest = std::max(highest, ball->transform()->position().y);
    }
    EXPECT_GT(highest, 3.f) << "bounces back nearly to where it fell from";
}

TEST_F(PhysicsTest, CopiesOfAnObjectCarryItsBodyAndShape) {
    auto* original = Ball("ball", {0, 0}, 2.f);
    original->GetComponent<Rigidbody2D>()->SetGravityScale(0);
    original->GetComponent<Collider2D>()->SetIsTrigger(true);
    GameObject* copy = Instantiate(original);
    ASSERT_NE(copy, nullptr);
    // The copy is moved away from the original, so the probe below can only hit the copy's own
    // shape.
    copy->transform()->SetPosition({10, 0, 0});
    auto* circle = copy->GetComponent<CircleCollider2D>();
    ASSERT_NE(circle, nullptr);
    EXPECT_FLOAT_EQ(circle->radius(), 2.f);
    EXPECT_TRUE(circle->isTrigger());
    // The copied collider must belong to the copied body; a link still pointing at the original's
    // body would tie the two objects together.
    EXPECT_EQ(circle->attachedRigidbody(), copy->GetComponent<Rigidbody2D>());
    // A radius of 2 around x = 10 reaches to 12.
    EXPECT_TRUE(circle->OverlapPoint({11.9f, 0}));
    Steps(10);
    EXPECT_FLOAT_EQ(copy->transform()->position().y, 0.f) << "the copy floats like the original";
}
