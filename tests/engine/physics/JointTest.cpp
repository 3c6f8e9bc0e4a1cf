/*
 * Hangs bodies on hinge, target, distance, spring, slider and fixed joints, runs real physics
 * steps and compares the resulting positions with plain geometry. Each test builds its objects
 * with the fixture's Ball, configures a joint, advances with Steps and then reads the transform
 * back. Tolerances absorb what the solver leaves over. The last two tests cover how a joint ends:
 * by an overload, or with the body it is connected to.
 */
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "engine/physics/Joints2D.h"
#include "engine/physics/Physics2D.h"

using namespace engine;
using physics_test::PhysicsTest;

namespace {
// Sits on the same object as the joint and counts the break callbacks delivered there.
class BreakLog : public Component, public IJointBreakHandler2D {
public:
    int breaks = 0;
    void OnJointBreak2D(Joint2D*) override { ++breaks; }
};
} // namespace

TEST_F(PhysicsTest, AHingeHoldsAPendulumAtItsAnchorDistance) {
    auto* bob = Ball("bob", {2, 0}, 0.25f);
    auto* hinge = bob->AddComponent<HingeJoint2D>();
    hinge->SetAnchor({-2, 0}); // the world origin
    EXPECT_EQ(hinge->attachedRigidbody(), bob->GetComponent<Rigidbody2D>());
    // Keeps the lowest height of the whole run, because the bob may be on its way up again at the
    // last step.
    float lowest = 0;
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        Vec2 p = bob->transform()->position().xy();
        EXPECT_NEAR(p.Length(), 2.f, 0.03f) << "step " << i;
        lowest = std::min(lowest, p.y);
    }
    EXPECT_LT(lowest, -1.9f) << "it swung through the bottom";
    EXPECT_EQ(hinge->connectedAnchor(), Vec2{}) << "auto-configured to the world point";

    // Limits keep it near the start.
    auto* stiff = Ball("stiff", {10, 0}, 0.25f);
    // The anchor puts the pivot at (9, 0) with an arm of 1. Ten degrees of swing lower the ball by
    // about sin(10°) = 0.17, inside the 0.3 allowed; a free swing would go down to -1.
    auto* h2 = stiff->AddComponent<HingeJoint2D>();
    h2->SetAnchor({-1, 0});
    h2->SetUseLimits(true);
    h2->SetLimits({-10, 10});
    Steps(50);
    EXPECT_GT(stiff->transform()->position().y, -0.3f);
}

TEST_F(PhysicsTest, TheTargetJointDragsABodyTowardsTheTarget) {
    auto* toy = Ball("toy", {0, 0});
    auto* drag = toy->AddComponent<TargetJoint2D>();
    EXPECT_EQ(drag->target(), Vec2{}) << "starts where the body is";
    drag->SetTarget({3, 2});
    Steps(75);
    EXPECT_LT(Vec2::Distance(toy->transform()->position().xy(), {3, 2}), 0.15f) << "gravity sags it only a little";
    drag->SetTarget({-2, 1});
    Steps(75);
    EXPECT_LT(Vec2::Distance(toy->transform()->position().xy(), {-2, 1}), 0.15f);
    Destroy(drag);
    Steps(25);
    EXPECT_LT(toy->transform()->position().y, 0.f) << "let go, it falls";
}

TEST_F(PhysicsTest, DistanceSpringAndSliderJointsKeepTheirShape) {
    auto* anchor = Ball("anchor", {0, 0}, 0.25f, RigidbodyType2D::Static);
    auto* rod = Ball("rod", {0, -3}, 0.25f);
    auto* dj = rod->AddComponent<DistanceJoint2D>();
    dj->SetConnectedBody(anchor->GetComponent<Rigidbody2D>());
    rod->GetComponent<Rigidbody2D>()->SetVelocity({4, 0});

    // Starts exactly at its rest length of 1, so the stretch measured later comes from gravity
    // alone, once the damping has settled the bounce.
    auto* springBob = Ball("spring", {5, -1}, 0.25f);
    auto* sj = springBob->AddComponent<SpringJoint2D>();
    sj->SetConnectedAnchor({5, 0});
    sj->SetDistance(1);
    sj->SetFrequency(2);
    sj->SetDampingRatio(0.5f);

    auto* slider = Ball("slider", {10, 0}, 0.25f);
    auto* sl = slider->AddComponent<SliderJoint2D>();
    // Angle 0 lays the rail along x, and the limits count from the start at x = 10, so the upper
    // stop is at 11.
    sl->SetAngle(0);
    sl->SetUseLimits(true);
    sl->SetLimits({-1, 1});
    slider->GetComponent<Rigidbody2D>()->SetVelocity({5, 0});

    Steps(100);
    EXPECT_NEAR(dj->distance(), 3.f, 1e-4f) << "auto-configured from the start";
    EXPECT_NEAR(rod->transform()->position().xy().Length(), 3.f, 0.05f);
    float stretch = Vec2::Distance(springBob->transform()->position().xy(), {5, 0});
    EXPECT_NEAR(stretch, 1.f + 9.81f / (4 * kPi * kPi * 4), 0.02f) << "sags by g / (2 pi f)^2";
    EXPECT_NEAR(slider->transform()->position().y, 0.f, 0.02f) << "stays on its rail";
    EXPECT_LE(slider->transform()->position().x, 11.02f);
    EXPECT_GT(slider->transform()->position().x, 10.9f) << "ran to the upper limit";
}

TEST_F(PhysicsTest, AJointBreaksWhenPulledTooHard) {
    auto* hanging = Ball("hanging", {0, 0});
    auto* weld = hanging->AddComponent<FixedJoint2D>();
    auto* log = hanging->AddComponent<BreakLog>();
    Steps(10);
    ASSERT_TRUE(weld->isBuilt());
    EXPECT_NEAR(hanging->transform()->position().y, 0.f, 0.01f);
    EXPECT_NEAR(weld->reactionForce().y, 9.81f, 0.5f) << "holds the weight";
    // Taken before the break, since the raw pointer must not be used once the joint is gone; the
    // Ref then reads as empty.
    Ref<FixedJoint2D> ref(weld);
    // About half of the 9.81 the joint is carrying, so the weight alone breaks it.
    weld->SetBreakForce(5);
    Steps(2);
    EXPECT_EQ(log->breaks, 1);
    EXPECT_FALSE(ref);
    Steps(20);
    EXPECT_LT(hanging->transform()->position().y, -0.5f);
}

TEST_F(PhysicsTest, AJointGoesWithItsConnectedBody) {
    auto* a = Ball("a", {0, 0}, 0.25f, RigidbodyType2D::Static);
    auto* b = Ball("b", {1, 0}, 0.25f);
    auto* hinge = b->AddComponent<HingeJoint2D>();
    hinge->SetConnectedBody(a->GetComponent<Rigidbody2D>());
    Steps(5);
    ASSERT_TRUE(hinge->isBuilt());
    DestroyImmediate(a);
    // Checked with no step in between: destroying the connected body has to take the joint down at
    // once.
    EXPECT_FALSE(hinge->isBuilt());
    Steps(20);
    EXPECT_LT(b->transform()->position().y, -0.5f);
}
