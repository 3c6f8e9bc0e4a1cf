#include <gtest/gtest.h>

#include "RyxBase/GameTemplates/SwipeToShoot/Scripts/SwipeToShootGameHandler.h"
#include "Tinyvale/Games/GestureTemplates/SwipeToShootTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Screen.h"
#include "support/FrameworkFixture.h"

namespace {

using namespace RyxBase::GameTemplates::SwipeToShoot;
using namespace RyxBase::GameTemplates::SwipeToShoot::Scripts;

struct SwipeToShootTest : frameworktest::FrameworkFixture {
    SwipeToShootGameHandler* game = nullptr;
    int swipes = 0;
    void SetUp() override {
        FrameworkFixture::SetUp();
        engine::Screen::SetResolution(320, 180);
        RegisterSwipeToShoot();
        game = engine::Instantiate(kSwipeToShootGame)->GetComponent<SwipeToShootGameHandler>();
        ASSERT_NE(game, nullptr);
        game->onSwipedInAnyDirectionEvent.AddListener([this] { ++swipes; });
        engine->Step(apptest::kFrame);
    }
    void Swipe(engine::Vec2 from, engine::Vec2 to) {
        game->PressAt(from);
        game->DragTo(to);
        game->Release();
    }
};

TEST_F(SwipeToShootTest, FiftyCharactersMadeOnceFromTheTemplatesInTurn) {
    ASSERT_EQ(game->ring().size(), 50u);
    for (size_t i = 0; i < 6; ++i) {
        ASSERT_TRUE(game->ring()[i]);
        EXPECT_EQ(game->ring()[i]->name, "SwipeToShoot_Character" + std::to_string(i % 3) + "(Clone)") << i;
        EXPECT_FALSE(game->ring()[i]->activeSelf());
    }
}

// Only a drag of more than 50 pixels is a swipe, and a press starts afresh: a tap after a swipe
// measures nothing.
TEST_F(SwipeToShootTest, ASwipeIsMoreThanFiftyPixelsAndATapAfterOneIsNone) {
    Swipe({100, 100}, {150, 100});
    EXPECT_EQ(swipes, 0);
    Swipe({100, 100}, {151, 100});
    EXPECT_EQ(swipes, 1);
    EXPECT_EQ(game->SwipeDirection, (engine::Vec2{1, 0}));
    game->PressAt({20, 20});
    game->Release();
    EXPECT_EQ(swipes, 1);
}

// Each swipe flings the head of the ring from where it began along the swipe; the 51st relaunches
// the first even while it still flies.
TEST_F(SwipeToShootTest, SwipesFlingTheRingInTurnAndTheFiftyFirstRelaunchesTheFirst) {
    engine::GameObject* first = game->ring().front().get();
    Swipe({100, 90}, {160, 150});
    EXPECT_TRUE(first->activeSelf());
    auto* body = first->GetComponent<engine::Rigidbody2D>();
    const engine::Vec2 v = body->velocity();
    EXPECT_GE(v.Length(), game->minimumMoveSpeed - 1e-3f);
    EXPECT_LE(v.Length(), game->maximumMoveSpeed + 1e-3f);
    EXPECT_NEAR(v.x, v.y, 1e-3f) << "along the swipe";
    EXPECT_EQ(game->ring().back().get(), first);
    for (int i = 0; i < 49; ++i) Swipe({100, 90}, {40, 90});
    EXPECT_EQ(game->ring().front().get(), first);
    Swipe({100, 90}, {100, 20});
    EXPECT_EQ(game->ring().back().get(), first);
    EXPECT_LT(body->velocity().y, 0) << "relaunched downward";
    // Out of view it goes to sleep until its next turn.
    engine->RunFor(3.f, apptest::kFrame);
    EXPECT_FALSE(first->activeSelf());
}

} // namespace
