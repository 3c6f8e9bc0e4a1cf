/*
 * Checks the shared balloon components one at a time, each on a bare object that Build makes with
 * just the parts a test needs. A test sets values through the component's own methods, steps the
 * engine and compares the transform or the speeds. The fixture registers the shared templates
 * because the tap handler refers to the pop effect by its template.
 */
#include <gtest/gtest.h>

#include "Tinyvale/Games/Balloons/Common/BalloonDataSetter.h"
#include "Tinyvale/Games/Balloons/Common/BalloonEffectDirection.h"
#include "Tinyvale/Games/Balloons/Common/BalloonMainMovement.h"
#include "Tinyvale/Games/Balloons/Common/BalloonTapHandler.h"
#include "Tinyvale/Games/Balloons/Common/BalloonTemplates.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "support/FrameworkFixture.h"

namespace {

struct BalloonFrameworkTest : frameworktest::FrameworkFixture {
    void SetUp() override {
        FrameworkFixture::SetUp();
        BalloonTemplates::RegisterBalloonTemplates();
    }
};

TEST_F(BalloonFrameworkTest, ASecondPressOnAPoppedBalloonDoesNothing) {
    // The collider of radius 0.8 sits around the origin, so the press at the origin lands on it.
    auto* go = Build([](engine::GameObject& g) {
        g.AddComponent<engine::CircleCollider2D>()->SetRadius(0.8f);
        g.AddComponent<BalloonTapHandler>()->popEffectTemplate = BalloonTemplates::kPopEffect;
    });
    engine->Step(apptest::kFrame);
    auto* tap = go->GetComponent<BalloonTapHandler>();
    int downs = 0;
    tap->OnDown.Add([&](engine::GameObject*, engine::Vec3) { ++downs; });
    // Clearing canClick puts the balloon in the popped state without popping it. The press is
    // still reported through OnDown once, but no effect may appear and the object must remain.
    tap->canClick = false;
    Press({0, 0, 0});
    Release({0, 0, 0});
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(engine::GameObject::Find("BalloonPopEffect(Clone)"), nullptr);
    EXPECT_NE(engine::GameObject::Find(go->name), nullptr);
}

TEST_F(BalloonFrameworkTest, SettersSkipMissingParts) {
    auto* go = Build([](engine::GameObject& g) { g.AddComponent<BalloonDataSetter>(); });
    auto* setter = go->GetComponent<BalloonDataSetter>();
    // With no other component on the object the setter has nothing to colour, so the getter must
    // give the same value before and after.
    engine::Color before = setter->GetBalloonPopEffectColor();
    setter->SetBalloonPopEffectColor({0.2f, 0.3f, 0.4f, 1});
    EXPECT_EQ(setter->GetBalloonPopEffectColor().r, before.r);
    setter->SetBalloonMovementData(true, BalloonDataSO::BalloonMoveDirection::Top, 3);
    setter->SetBalloonAttachmentSprite(nullptr);
    setter->SetSortingOrder(4);
    // The calls above have no result to compare; getting here without a crash is what is tested.
    SUCCEED();
}

TEST_F(BalloonFrameworkTest, TheStopRuleTestsGreaterThanWhateverTheDirection) {
    struct Case { float startY; bool stopsAtOnce; };
    // Both cases move down at speed 1 with the stop at y 0. From 2 the test 2 > 0 holds at once,
    // so the balloon halts after one frame, 1/60 of a unit. From -2 it is never above 0, so it
    // travels the full unit in one second.
    for (Case c : {Case{2, true}, Case{-2, false}}) {
        SCOPED_TRACE(c.startY);
        auto* go = Build([](engine::GameObject& g) { g.AddComponent<BalloonMainMovement>(); });
        go->transform()->SetLocalPosition({0, c.startY, 0});
        auto* move = go->GetComponent<BalloonMainMovement>();
        move->isStopLogic = move->isYBased = true;
        move->stopLocalPosYBased = 0;
        move->SetBalloonMoveDirection(BalloonDataSO::BalloonMoveDirection::Bottom);
        move->SetBalloonSpeed(1);
        move->SetCanMove(true);
        engine->RunFor(1.f, apptest::kFrame);
        EXPECT_EQ(!move->canMove, c.stopsAtOnce);
        float moved = c.startY - go->transform()->localPosition().y;
        EXPECT_NEAR(moved, c.stopsAtOnce ? 1.f / 60.f : 1.f, 0.05f);
    }
}

TEST_F(BalloonFrameworkTest, TheOriginSpeedIsTheFirstEverSetAndRampsEndOnTheirTarget) {
    auto* go = Build([](engine::GameObject& g) { g.AddComponent<BalloonMainMovement>(); });
    auto* move = go->GetComponent<BalloonMainMovement>();
    move->SetBalloonSpeed(2);
    move->SetBalloonSpeed(5);
    EXPECT_EQ(move->originBalloonSpeed, 2);
    move->IncreaseSpeedOverTime(1, 1, 0, true, 2); // from 1 to the current 5 x 2
    engine->RunFor(0.5f, apptest::kFrame);
    // Halfway through the ramp the speed is 1 + 9 x 0.5 = 5.5. One frame changes it by 0.15, so
    // the tolerance allows for two frames.
    EXPECT_NEAR(move->balloonSpeed, 5.5f, 0.3f);
    engine->RunFor(0.6f, apptest::kFrame);
    // Exact equality, because the ramp has to end on the target itself and not on a rounded sum
    // near it.
    EXPECT_EQ(move->balloonSpeed, 10);
    move->MakeBalloonOriginSpeed();
    EXPECT_EQ(move->balloonSpeed, 2);
}

TEST_F(BalloonFrameworkTest, TheWobbleOwnsOneAxisAndHalvesWithTheModifier) {
    auto* go = Build([](engine::GameObject& g) { g.AddComponent<BalloonEffectDirection>(); });
    go->transform()->SetLocalPosition({1, 2, 0});
    auto* wobble = go->GetComponent<BalloonEffectDirection>();
    engine->Step(apptest::kFrame);
    wobble->SetBalloonEffectType(BalloonDataSO::BalloonEffectType::Horizontal);
    wobble->SetBalloonEffectSpeed(3);
    wobble->SetBalloonEffectAmplitude(0.8f);
    wobble->SetCanEffect(true);
    float most = 0;
    // Three seconds of frames give the swing time to reach its peak, and the largest distance from
    // the starting x of 1 is kept.
    for (int i = 0; i < 180; ++i) {
        engine->Step(apptest::kFrame);
        engine::Vec3 p = go->transform()->localPosition();
        // Compared exactly: a horizontal wobble must leave y untouched, so that other movement can
        // own that axis.
        EXPECT_EQ(p.y, 2);
        most = std::max(most, std::fabs(p.x - 1));
    }
    EXPECT_NEAR(most, 0.8f, 0.02f);
    // The factor scales speed and amplitude together: 3 becomes 1.5 and 0.8 becomes 0.4.
    wobble->SpeedModifierMethod(0.5f);
    EXPECT_FLOAT_EQ(wobble->balloonEffectSpeed, 1.5f);
    EXPECT_FLOAT_EQ(wobble->balloonEffectAmplitude, 0.4f);
}

} // namespace
