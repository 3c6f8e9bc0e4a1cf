/*
 * Pulls a ragdoll's arm and body and checks the laugh state, the events and the joint that turns
 * the body. Arm tests select a limb, stretch it and deselect it through the controller's own
 * calls; the body test goes through pointer input instead. Values taken before a pull serve as the
 * rest pose that letting go has to bring back.
 */
#include <gtest/gtest.h>

#include <string>

#include "Tinyvale/Games/FarmThemeGames/ScareCrow/ScarecrowGame.h"
#include "Tinyvale/Games/FarmThemeGames/ScareCrow/Scripts/FixedStretchingRagdollController.h"
#include "engine/core/Transform.h"
#include "engine/physics/Joints2D.h"
#include "engine/render/Screen.h"
#include "support/FrameworkFixture.h"

namespace {

using namespace ScareCrow;
using namespace ScareCrow::Scripts;

struct ScarecrowTest : frameworktest::FrameworkFixture {
    FixedStretchingRagdollController* crow = nullptr;
    void SetUp() override {
        FrameworkFixture::SetUp();
        engine::Screen::SetResolution(320, 180);
        RegisterScarecrow();
        crow = engine::Instantiate(kTemplate)->GetComponent<FixedStretchingRagdollController>();
        // A fatal failure in SetUp keeps the test body from running, so the tests may use crow,
        // limbs[1] and bodyJoint() without checking them again.
        ASSERT_NE(crow, nullptr);
        engine->Step(apptest::kFrame);
        ASSERT_EQ(crow->limbs.size(), 2u);
        ASSERT_NE(crow->bodyJoint(), nullptr);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step(apptest::kFrame);
    }
    // Puts the right hand `d` units from its shoulder and stretches the arm to it.
    void PullTo(float d) {
        Limb& arm = crow->limbs[1];
        // limb is the shoulder end and limbExtreme the hand. The hand has to be moved first, since
        // the stretch is worked out from where it is.
        arm.limbExtreme->SetPosition(arm.limb->position() + engine::Vec3{d, 0, 0});
        crow->ScaleTheSelectedLimb(1);
        Frames(1);
    }
};

TEST_F(ScarecrowTest, PullsOfFourSixAndTwoUnitsPickTheirLaughsAndRaiseEachEdgeOnce) {
    // The middle band holds both its ends: 3 and 5 give Streching_1, 2.9 falls below and 5.1
    // above.
    EXPECT_STREQ(FixedStretchingRagdollController::StateForDistance(2.9f), "Streching_0");
    EXPECT_STREQ(FixedStretchingRagdollController::StateForDistance(3.f), "Streching_1");
    EXPECT_STREQ(FixedStretchingRagdollController::StateForDistance(5.f), "Streching_1");
    EXPECT_STREQ(FixedStretchingRagdollController::StateForDistance(5.1f), "Streching_2");
    int stretching = 0, starts = 0, taps = 0;
    crow->onStretching.AddListener([&] { ++stretching; });
    crow->onStretchingStart.AddListener([&] { ++starts; });
    crow->onTappedOnLimb.AddListener([&] { ++taps; });
    crow->OnLimbSelected(1);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(crow->CurrentState(), "Streching_0");
    PullTo(4);
    EXPECT_NEAR(crow->distance(), 4, 1e-3f);
    EXPECT_NEAR(crow->limbs[1].limb->localScale().x, 4, 1e-3f) << "the arm is as long as the pull";
    EXPECT_EQ(crow->CurrentState(), "Streching_1");
    EXPECT_EQ(stretching, 1);
    // Going from 4 to 6 changes the state but not the event count, as the pull is already past the
    // first edge.
    PullTo(6);
    EXPECT_EQ(crow->CurrentState(), "Streching_2");
    EXPECT_EQ(stretching, 1) << "still the same pull";
    PullTo(2);
    EXPECT_EQ(crow->CurrentState(), "Streching_0");
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(stretching, 1);
}

TEST_F(ScarecrowTest, ReleaseRestoresTheArmAndTheAnchorAtOnceAndStopsTheMotor) {
    // Both are read before the limb is selected and compared straight after the deselect, with no
    // frame in between, so the release itself must put them back.
    engine::Vec3 scale = crow->limbs[1].limb->localScale();
    engine::Vec2 anchor = crow->bodyJoint()->connectedAnchor();
    crow->OnLimbSelected(1);
    for (int i = 0; i < 30; ++i) PullTo(5.5f);
    EXPECT_GT(crow->bodyJoint()->motor().motorSpeed, 300.f) << "a held pull spins the motor up";
    EXPECT_LE(crow->bodyJoint()->motor().motorSpeed, 500.f);
    EXPECT_NE(crow->bodyJoint()->connectedAnchor(), anchor);
    crow->OnLimbDeselect(1);
    EXPECT_EQ(crow->limbs[1].limb->localScale(), scale);
    EXPECT_EQ(crow->bodyJoint()->connectedAnchor(), anchor);
    EXPECT_EQ(crow->CurrentState(), "Idle");
    EXPECT_FLOAT_EQ(crow->bodyJoint()->motor().motorSpeed, 0.f) << "no spin left behind";
    EXPECT_FALSE(crow->limbSelected());
    // The body swings back to hanging straight.
    engine->RunFor(6.f, apptest::kFrame);
    // Angles run from 0 to 360, so a lean of -2 degrees reads 358; taking off 360 brings it back
    // to -2 before the comparison with zero.
    EXPECT_NEAR(crow->body->transform()->eulerAngles().z > 180 ? crow->body->transform()->eulerAngles().z - 360
                                                                 : crow->body->transform()->eulerAngles().z,
                0.f, 4.f);
}

TEST_F(ScarecrowTest, ABodyDragLeansAndSpinsThenSettlesOnRelease) {
    engine::Vec2 anchor = crow->bodyJoint()->connectedAnchor();
    engine::Vec3 at = crow->body->transform()->position();
    Press(at);
    for (int i = 1; i <= 10; ++i) MoveTo(at + engine::Vec3{0.3f * static_cast<float>(i), 0, 0});
    EXPECT_GT(crow->bodyJoint()->motor().motorSpeed, 0.f);
    EXPECT_NEAR(crow->bodyJoint()->connectedAnchor().y, anchor.y - 0.25f, 1e-3f);
    Release(at + engine::Vec3{3, 0, 0});
    EXPECT_FLOAT_EQ(crow->bodyJoint()->motor().motorSpeed, 0.f);
    // Unlike the arm's release, the anchor is given 0.6 seconds to come back here.
    engine->RunFor(0.6f, apptest::kFrame);
    EXPECT_NEAR(crow->bodyJoint()->connectedAnchor().x, anchor.x, 1e-3f);
    EXPECT_NEAR(crow->bodyJoint()->connectedAnchor().y, anchor.y, 1e-3f);
}

} // namespace
