#include <gtest/gtest.h>

#include <cmath>

#include "Tinyvale/Games/GestureTemplates/ShakeToFallTemplate.h"
#include "RyxBase/GameTemplates/ShakeWithGyro/Scripts/ShakeToFallGameHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "support/FrameworkFixture.h"

namespace {

using namespace RyxBase::GameTemplates::ShakeWithGyro;
using namespace RyxBase::GameTemplates::ShakeWithGyro::Scripts;

struct ShakeToFallTest : frameworktest::FrameworkFixture {
    ShakeToFallGameHandler* game = nullptr;
    int shakes = 0;
    void SetUp() override {
        FrameworkFixture::SetUp();
        engine::Screen::SetResolution(320, 180);
        RegisterShakeToFall();
        game = engine::Instantiate(kShakeToFallGame)->GetComponent<ShakeToFallGameHandler>();
        ASSERT_NE(game, nullptr);
        game->onScreenShakeEvent.AddListener([this] { ++shakes; });
        engine::Input::SetAcceleration({0, 0, -1});
        Run(1.1f); // past the first cool-down
    }
    void Run(float s) { engine->RunFor(s, apptest::kFrame); }
    // One frame of the device read at `g` (in g), then back at rest.
    void Jolt(float g) {
        engine::Input::SetAcceleration({0, 0, -g});
        engine->Step(apptest::kFrame);
        engine::Input::SetAcceleration({0, 0, -1});
        engine->Step(apptest::kFrame);
    }
    int Falling() {
        int n = 0;
        for (auto* item : game->GetComponentsInChildren<ShakeToFallObject>())
            if (item->isFalling()) ++n;
        return n;
    }
    int Hanging(int group) {
        int n = 0;
        for (int p = 0; p < game->spotCount(group); ++p)
            if (game->queue(group)[size_t(p)]) ++n;
        return n;
    }
};

// The squared reading must reach 3 (about 1.73 g): 1.7 g is no shake, 1.8 g is; shakes closer than
// the one-second cool-down count once.
TEST_F(ShakeToFallTest, AShakeOfAtLeastAboutOnePointSevenThreeGDropsAFruitOncePerCoolDown) {
    Jolt(1.7f);
    EXPECT_EQ(shakes, 0);
    EXPECT_EQ(Falling(), 0);
    Jolt(1.8f);
    EXPECT_EQ(shakes, 1);
    EXPECT_EQ(Falling(), 1);
    Run(0.8f);
    Jolt(1.8f);
    EXPECT_EQ(shakes, 1) << "0.8 s after the last: inside the cool-down";
    Run(0.4f);
    Jolt(1.8f);
    EXPECT_EQ(shakes, 2) << "1.2 s after the first";
    // The desktop shake burst is a shake too, and a long one is reported again after each cool-down.
    Run(1.1f);
    engine::Input::Shake(2.5f);
    Run(2.6f);
    EXPECT_EQ(shakes, 5);
}

TEST_F(ShakeToFallTest, EachGroupMakesTwentyFiveNamedItemsAndHangsOnePerSpot) {
    ASSERT_EQ(game->spawnableGroups.size(), 2u);
    for (int g = 0; g < 2; ++g) {
        ASSERT_EQ(game->queue(g).size(), size_t(ShakeToFallGameHandler::MaxCount));
        const int spots = game->spotCount(g);
        for (int i = 0; i < ShakeToFallGameHandler::MaxCount; ++i) {
            ShakeToFallObject* item = game->queue(g)[size_t(i)].get();
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->gameObject()->name, "Queue_" + std::to_string(g) + "_" + std::to_string(i));
            EXPECT_EQ(item->groupIndex, g);
            EXPECT_EQ(item->gameObject()->activeSelf(), i < spots) << i;
            if (i < spots) {
                EXPECT_EQ(item->transform()->parent(), game->spawnableGroups[size_t(g)].spawnPositions[size_t(i)].get());
                EXPECT_NEAR(item->transform()->localScale().x, 1, 1e-4f) << "grown in half a second";
            }
        }
    }
}

// The fifth fall calls the bear to the spot of the fifth fallen fruit; a fifth fall during the visit
// only resets the count.
TEST_F(ShakeToFallTest, TheFifthFallCallsTheBearOnceToTheLastFallsSpot) {
    ShakeToFallObjectCollector* bear = game->character.get();
    ASSERT_NE(bear, nullptr);
    for (int i = 0; i < 4; ++i) game->FallDown();
    engine->Step(apptest::kFrame);
    EXPECT_FALSE(game->isCharacterInAction());
    const float startX = bear->transform()->position().x;
    game->FallDown();
    engine->Step(apptest::kFrame);
    EXPECT_TRUE(game->isCharacterInAction());
    EXPECT_EQ(game->fallsCounted(), 0);
    Run(game->slideTime + 0.1f);
    EXPECT_NE(bear->transform()->position().x, startX);
    const float visitX = bear->transform()->position().x;
    for (int i = 0; i < 5; ++i) game->FallDown();
    engine->Step(apptest::kFrame);
    EXPECT_EQ(game->fallsCounted(), 0);
    Run(0.5f);
    EXPECT_NEAR(bear->transform()->position().x, visitX, 1e-3f) << "no second visit while one runs";
    // It leaves after the visit and a second's pause, and is far off screen after its slide.
    Run(game->characterActionInterval + 2.f);
    EXPECT_FALSE(game->isCharacterInAction());
    EXPECT_NEAR(std::fabs(bear->transform()->position().x), ShakeToFallGameHandler::kAwayX, 1e-3f);
}

// A tap drops a hanging fruit at once and calls the bear; a tap on a fruit that already fell does
// nothing (it drops no other fruit).
TEST_F(ShakeToFallTest, ATapDropsAHangingFruitButATapOnAFallenOneDoesNothing) {
    int taps = 0;
    game->onTapEvent.AddListener([&] { ++taps; });
    ShakeToFallObject* first = game->queue(1)[2].get();
    first->OnTap();
    EXPECT_TRUE(first->isFalling());
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(game->isCharacterInAction());
    ShakeToFallObject* replacement = game->queue(1)[2].get();
    ASSERT_NE(replacement, nullptr);
    EXPECT_NE(replacement, first);
    const int before = game->fallsCounted();
    first->OnTap();
    Run(2.f); // landed on the grass
    first->OnTap();
    EXPECT_EQ(game->fallsCounted(), before);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(Hanging(0), game->spotCount(0));
    EXPECT_EQ(Hanging(1), game->spotCount(1));
    EXPECT_FALSE(game->queue(0)[0]->isFalling());
}

// Once every waiting fruit of a group has fallen uneaten, the emptied spot stays empty (nothing to
// drop there) until an eaten fruit comes back, which then grows in it.
TEST_F(ShakeToFallTest, AnEmptyPoolLeavesTheSpotEmptyUntilAFruitComesBack) {
    const int spots = game->spotCount(0);
    const int waiting = ShakeToFallGameHandler::MaxCount - spots;
    game->character = nullptr; // no bear eats them meanwhile
    for (int i = 0; i <= waiting; ++i) {
        ShakeToFallObject* item = game->queue(0)[0].get();
        ASSERT_NE(item, nullptr) << i;
        item->OnTap();
    }
    EXPECT_EQ(game->queue(0)[0].get(), nullptr);
    EXPECT_EQ(game->queue(0).size(), size_t(spots));
    EXPECT_EQ(Hanging(0), spots - 1);
    for (int i = 0; i < 40; ++i) game->FallDown(); // spot 0 draws hold nothing to drop; the others refill not
    Run(3.f);
    // A fruit eaten shrinks away, comes back to the pool and grows into an empty spot.
    ShakeToFallObject* eaten = nullptr;
    for (auto* item : game->GetComponentsInChildren<ShakeToFallObject>())
        if (item->groupIndex == 0 && item->transform()->parent() == game->transform()) eaten = item;
    ASSERT_NE(eaten, nullptr);
    const int emptyBefore = spots - Hanging(0);
    ASSERT_GT(emptyBefore, 0);
    eaten->OnGotCollected();
    Run(1.05f + game->nextSpawnDelay + 0.2f);
    EXPECT_EQ(spots - Hanging(0), emptyBefore - 1);
    EXPECT_TRUE(eaten->gameObject()->activeSelf());
    EXPECT_NEAR(eaten->transform()->localScale().x, 1, 1e-4f);
}

} // namespace
