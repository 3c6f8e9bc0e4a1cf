/*
 * Runs a game in which typed targets fall from above the screen and cannons of matching type shoot
 * them back up. The game object holds the targets and picks their start positions, and each cannon
 * asks for an active target of its type, turns, and then gives its shot that target to chase.
 * Tests start targets by hand and place them at chosen heights, so they do not depend on the
 * random waits. Most then step the engine and read heights, states and the shot's target.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Tinyvale/Games/ShootingGames/Common/ShootingGameHandler.h"
#include "Tinyvale/Games/ShootingGames/ShootingGame.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Screen.h"
#include "support/FrameworkFixture.h"

namespace {

using namespace Tinyvale::Games::ShootingGames::Common;

struct ShootingGameTest : frameworktest::FrameworkFixture {
    engine::GameObject* root = nullptr;
    ShootingGameHandler* game = nullptr;
    // The resolution is fixed before the template is created because the expected heights below
    // depend on the screen size. One step then lets the components start.
    void SetUp() override {
        FrameworkFixture::SetUp();
        engine::Screen::SetResolution(1280, 720);
        Tinyvale::Games::ShootingGames::RegisterShootingGame();
        root = engine::Instantiate(Tinyvale::Games::ShootingGames::kTemplate);
        game = root->GetComponent<ShootingGameHandler>();
        ASSERT_NE(game, nullptr);
        engine->Step(apptest::kFrame);
    }
    void Run(float s) { engine->RunFor(s, apptest::kFrame); }
    // The result keeps the game's shuffled order, so its first element is also the first one the
    // aiming considers.
    std::vector<ObjectHandler*> Targets(ObjectType type) const {
        std::vector<ObjectHandler*> out;
        for (auto& o : game->_objectHandlers)
            if (o && o->GetObjectType() == type) out.push_back(o.get());
        return out;
    }
    ShootingHandler* Cannon(ObjectType type) const {
        for (auto* c : root->GetComponentsInChildren<ShootingHandler>())
            if (c->_targetObjectType == type) return c;
        return nullptr;
    }
};

TEST_F(ShootingGameTest, TargetsWaitAboveTheScreenAndAllStartFallingWithinTheirWaits) {
    EXPECT_NEAR(game->_spawnPosY, 6.76f, 1e-4f);
    EXPECT_NEAR(ObjectHandler::ScreenHeightY(), 7.76f, 1e-4f);
    for (auto& o : game->_objectHandlers) {
        EXPECT_NEAR(o->transform()->position().y, 6.76f, 1e-4f);
        EXPECT_EQ(o->StateType, ObjectStateType::Inactive);
    }
    // Nine waits of up to five seconds plus half a second make 45.5 seconds, enough for even the
    // last target to have left its start height.
    Run(9 * 5.f + 0.5f);
    for (auto& o : game->_objectHandlers) EXPECT_LT(o->transform()->position().y, 6.76f) << "every one has started";
}

TEST_F(ShootingGameTest, SuccessiveStartsAreOneUnitApartAndANarrowBandStillGivesOne) {
    for (int i = 0; i < 300; ++i) {
        // Read before the call, so the distance is measured to the very position the new draw had
        // to keep away from.
        engine::Vec2 last = game->_lastPos;
        engine::Vec2 p = game->GetRandomPos();
        ASSERT_GE(engine::Vec2::Distance(p, last), 1.f);
        ASSERT_LE(std::abs(p.x), game->_spawnPosX);
    }
    // A window too narrow for two points 1 unit apart: the draws are bounded and the farthest is kept.
    game->_spawnPosX = 0.2f;
    game->_lastPos = {0.1f, game->_spawnPosY};
    engine::Vec2 p = game->GetRandomPos();
    EXPECT_LE(std::abs(p.x), 0.2f);
    // From 0.1 the far end at -0.2 is 0.3 away, so a distance above 0.15 means the kept draw lies
    // left of -0.05.
    EXPECT_GT(engine::Vec2::Distance(p, {0.1f, game->_spawnPosY}), 0.15f) << "the farthest of the draws, near the far end";
}

TEST_F(ShootingGameTest, AimingSkipsATargetBelowOneAndAnotherKindsShotPassesThrough) {
    auto reds = Targets(ObjectType::Type1);
    ASSERT_EQ(reds.size(), 3u);
    for (auto* r : reds) r->StartMovement();
    // The three heights put one red below 1 and two above it. The step then makes the low one
    // inactive, and the search moves on to the next.
    reds[0]->SetPosition({0, 0.5f});
    reds[1]->SetPosition({2, 3});
    reds[2]->SetPosition({-2, 4});
    engine->Step(apptest::kFrame);
    EXPECT_EQ(reds[0]->StateType, ObjectStateType::Inactive);
    EXPECT_EQ(game->GetObjectOfType(ObjectType::Type1), reds[1]->transform()) << "the next active one in the shuffled order";

    auto* yellow = Targets(ObjectType::Type2).front();
    yellow->StartMovement();
    yellow->SetPosition({1, 3});
    auto* redShot = Cannon(ObjectType::Type1)->_hitObjectHandler.get();
    redShot->SetTarget(reds[1]->transform());
    // The trigger is called directly with the red shot's collider, so no real overlap is needed to
    // test the type check.
    yellow->OnTriggerEnter2D(redShot->GetComponent<engine::Collider2D>());
    EXPECT_EQ(redShot->target(), reds[1]->transform()) << "the red shot flies on";
    EXPECT_NEAR(yellow->transform()->position().y, 3, 1e-4f) << "the yellow fruit is not sent back";
}

TEST_F(ShootingGameTest, ATappedCannonTurnsFiresAndItsShotChasesTheFruitHome) {
    auto* cannon = Cannon(ObjectType::Type3);
    // Every target is put back at its start height, so no green one counts as falling and the shot
    // is refused.
    for (auto& o : game->_objectHandlers) o->SetPosition({0, 6.76f});
    EXPECT_FALSE(cannon->Shoot()) << "no green fruit falling yet";
    auto* green = Targets(ObjectType::Type3).front();
    green->StartMovement();
    green->SetPosition({-3, 4});
    ASSERT_TRUE(cannon->Shoot());
    Run(0.1f);
    EXPECT_NE(cannon->_cannonTransform->eulerAngles().z, 0.f) << "turning toward the fruit";
    auto* shot = cannon->_hitObjectHandler.get();
    // After 0.1 seconds the cannon is still turning and the shot has no target. It gets one by
    // 0.25 seconds, once the turn is done.
    EXPECT_EQ(shot->target(), nullptr);
    Run(0.15f);
    EXPECT_EQ(shot->target(), green->transform());
    bool hit = false;
    // At most 120 frames are allowed. The loop stops on the frame of the hit, so the fruit's
    // height is read before it can fall far again.
    for (int i = 0; i < 120 && !hit; ++i) {
        engine->Step(apptest::kFrame);
        hit = shot->target() == nullptr;
    }
    EXPECT_TRUE(hit) << "the shot reached its fruit";
    EXPECT_NEAR(green->transform()->position().y, 6.76f, 0.1f) << "the fruit went back up";
    Run(0.6f);
    EXPECT_NEAR(cannon->_cannonTransform->eulerAngles().z, 0.f, 0.01f) << "and the cannon turned back";
}

TEST_F(ShootingGameTest, AFruitThatFallsOutOfTheScreenStartsAgainFromTheTop) {
    auto* t = game->_objectHandlers.front().get();
    t->StartMovement();
    // Just inside the 7.76 that ScreenHeightY reports, so a short fall takes it out.
    t->SetPosition({0, -7.7f});
    Run(0.2f);
    // The bound is below the start height of 6.76 because the target is already falling again.
    EXPECT_GT(t->transform()->position().y, 6.f);
    EXPECT_EQ(t->StateType, ObjectStateType::Active);
}

} // namespace
