/*
 * Plays the jelly-splatting game and the falling-objects game in simulated time, and tests two of
 * the latter's parts, the life-cycle limit and the scrolling strip, on bare objects. Jellies fall
 * from above the view after StartGame, and a tap turns one into a splat and ends the tutorial
 * hand. Two things outlast a single game: the static sorting-order counter, which the order tests
 * set before opening, and the stored tutorial flag. Falling objects need no start call.
 */
#include <gtest/gtest.h>

#include "RyxBase/GameUtils/Scripts/ObjectClickHandler.h"
#include "Tinyvale/Games/PoppingGames/Games/PopTheObjects/PopTheObjectsParts.h"
#include "Tinyvale/Games/PoppingGames/Games/PopTheObjects2/ObjectGenerator.h"
#include "Tinyvale/Games/PoppingGames/Games/PopTheObjects2/PopTheObjectsGame.h"
#include "Tinyvale/Games/PoppingGames/SplatTheBalloon/STJGameHandler.h"
#include "Tinyvale/Games/PoppingGames/SplatTheBalloon/SplatTheJellyGame.h"
#include "core/ScreenBoundsManager.h"
#include "engine/core/Transform.h"
#include "engine/platform/Settings.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "support/FrameworkFixture.h"

using PoppingGames::SplatTheBalloon::SplatHandler;
using PoppingGames::SplatTheBalloon::STJGameHandler;
namespace PTO = PoppingGames::Games::PopTheObjects::Scripts;
namespace PTO2 = PoppingGames::Games::PopTheObjects2::Scripts;

namespace {

struct SplatAndPopTest : frameworktest::FrameworkFixture {
    void SetUp() override {
        FrameworkFixture::SetUp();
        engine::Screen::SetResolution(320, 180);
        PoppingGames::SplatTheBalloon::RegisterSplatTheJelly();
        PTO2::RegisterPopTheObjects();
    }
    void TearDown() override {
        // Put back so that later tests do not inherit the small screen.
        engine::Screen::SetResolution(1280, 720);
        FrameworkFixture::TearDown();
    }
    void Seconds(float s) { engine->RunFor(s, apptest::kFrame); }
};

TEST_F(SplatAndPopTest, JelliesComeInTurnOfTheirKindsWithRisingOrders) {
    // The counter belongs to the class, not to a game, so an earlier game would leave it at some
    // other value. At 0, jelly i gets order i.
    STJGameHandler::currentSortingOrder() = 0;
    auto* root = engine::Instantiate(PoppingGames::SplatTheBalloon::kTemplate);
    auto* game = root->GetComponent<STJGameHandler>();
    engine->Step(apptest::kFrame);
    game->StartGame();
    auto* jellies = game->_jellyParentTransform.get();
    Seconds(6.05f);
    ASSERT_GE(jellies->childCount(), 6);
    const size_t kinds = game->_jellyDataArray.size();
    for (int i = 0; i < 6; ++i) {
        auto* r = jellies->GetChild(i)->gameObject()->GetComponent<engine::SpriteRenderer>();
        // The kinds are dealt out in array order and start over at the end, so jelly i shows kind
        // i % kinds.
        EXPECT_EQ(r->sprite, game->_jellyDataArray[i % kinds].sprite);
        EXPECT_EQ(r->sortingOrder, i);
    }
    // A jelly starts 2 units above the top edge and falls 2.3 units a second, which is 13.8 units
    // after 6 s. The extra 0.05 s adds about 0.12, within the tolerance of 0.2.
    EXPECT_NEAR(jellies->GetChild(0)->position().y, ScreenBoundsManager::GetScreenHalfHeight() + 2 - 6 * 2.3f, 0.2f);
    game->StopGame();
}

TEST_F(SplatAndPopTest, OrdersWrapAfterAThousandJellies) {
    // Starting near the limit saves spawning a thousand jellies. Those at 0, 1 and 2 s take the
    // orders 998, 999 and 0.
    STJGameHandler::currentSortingOrder() = 998;
    auto* root = engine::Instantiate(PoppingGames::SplatTheBalloon::kTemplate);
    auto* game = root->GetComponent<STJGameHandler>();
    engine->Step(apptest::kFrame);
    game->StartGame();
    Seconds(2.05f);
    auto* jellies = game->_jellyParentTransform.get();
    ASSERT_EQ(jellies->childCount(), 3);
    EXPECT_EQ(jellies->GetChild(0)->gameObject()->GetComponent<engine::SpriteRenderer>()->sortingOrder, 998);
    EXPECT_EQ(jellies->GetChild(1)->gameObject()->GetComponent<engine::SpriteRenderer>()->sortingOrder, 999);
    EXPECT_EQ(jellies->GetChild(2)->gameObject()->GetComponent<engine::SpriteRenderer>()->sortingOrder, 0);
}

TEST_F(SplatAndPopTest, ATapSplatsInTheKindsColourStoresTheFlagAndTheSplatGoesAtItsAnimationsEnd) {
    auto* root = engine::Instantiate(PoppingGames::SplatTheBalloon::kTemplate);
    auto* game = root->GetComponent<STJGameHandler>();
    engine->Step(apptest::kFrame);
    game->StartGame();
    ASSERT_NE(game->handTutorial(), nullptr);
    // In 4 s the jelly falls 4 * 2.3 = 9.2 units from 2 above the top edge, which puts it 7.2
    // below that edge.
    Seconds(4.f); // the first jelly is in view
    auto* jellies = game->_jellyParentTransform.get();
    // Held as a Ref because the tap destroys the jelly, and a plain pointer could not tell us so.
    engine::Ref<engine::GameObject> first(jellies->GetChild(0)->gameObject());
    Press(first->transform()->position());
    EXPECT_FALSE(first);
    EXPECT_EQ(game->handTutorial(), nullptr);
    EXPECT_EQ(engine::Settings::GetInt(root->name), 1);
    auto* splat = root->GetComponentInChildren<SplatHandler>();
    ASSERT_NE(splat, nullptr);
    engine::Ref<engine::GameObject> splatGo(splat->gameObject());
    // The tapped jelly was the first, so its splat must carry the colour of kind 0. Only the red
    // channel is compared.
    EXPECT_EQ(splat->_spriteRenderer->color.r, game->_jellyDataArray[0].color.r);
    // The two waits bracket the splat's life: still there after 1.5 s, gone after 2.5 s.
    Seconds(1.5f);
    EXPECT_TRUE(splatGo);
    Seconds(1.f);
    EXPECT_FALSE(splatGo) << "its animation's end event removes it";
    // A later visit shows no hand.
    engine::Destroy(root);
    Seconds(0.1f);
    root = engine::Instantiate(PoppingGames::SplatTheBalloon::kTemplate);
    engine->Step(apptest::kFrame);
    root->GetComponent<STJGameHandler>()->StartGame();
    EXPECT_EQ(root->GetComponent<STJGameHandler>()->handTutorial(), nullptr);
}

TEST_F(SplatAndPopTest, AnUntappedJellyFallsAwaySilentlyAndTheNextGetsTheHand) {
    auto* root = engine::Instantiate(PoppingGames::SplatTheBalloon::kTemplate);
    auto* game = root->GetComponent<STJGameHandler>();
    engine->Step(apptest::kFrame);
    game->StartGame();
    // Keeps hold of the first hand, so the checks can tell that it went away and that the current
    // one is another.
    engine::Ref<engine::GameObject> hand(game->handTutorial());
    Seconds(8.f);
    EXPECT_FALSE(hand);
    EXPECT_NE(game->handTutorial(), nullptr);
    // Falling out of view must not count as a splat.
    EXPECT_EQ(game->splats(), 0);
}

TEST_F(SplatAndPopTest, FallingObjectsGoWhenTappedOrBelowTheView) {
    auto* root = engine::Instantiate(PTO2::kTemplate);
    auto* objects = root->GetComponentInChildren<PTO2::ObjectGenerator>()->transform();
    // The object is still within 0.1 of its starting height after 1.05 s, so it has only just
    // come. Unlike the jellies, the first one does not appear at the start.
    Seconds(1.05f);
    ASSERT_EQ(objects->childCount(), 1);
    engine::Ref<engine::GameObject> first(objects->GetChild(0)->gameObject());
    EXPECT_NEAR(first->transform()->position().y, ScreenBoundsManager::GetScreenHalfHeight() + 2, 0.1f);
    // Gives the object time to fall from above the edge into view, where a press can reach it.
    Seconds(3.f);
    Press(first->transform()->position());
    EXPECT_FALSE(first);
    engine::Ref<engine::GameObject> second(objects->GetChild(0)->gameObject());
    // Nothing is tapped during this wait, so only the lower limit can remove the second object.
    Seconds(8.f);
    EXPECT_FALSE(second) << "gone once below the view";
    // A handler with its limit left at the default, so y = -100 must not get its object removed.
    auto* life = engine::GameObject::Create("still")->AddComponent<PTO::ObjectLifeCycleHandler>();
    life->transform()->SetPosition({0, -100, 0});
    Seconds(0.1f);
    EXPECT_TRUE(engine::IsAlive(life->gameObject())) << "no limit at 0";
}

TEST_F(SplatAndPopTest, TheStripWrapsItsLeftmostPieceToTheRight) {
    auto* strip = engine::GameObject::Create("strip");
    for (int i = 0; i < 3; ++i) {
        auto* piece = engine::GameObject::Create("piece", strip->transform());
        auto* r = piece->AddComponent<engine::SpriteRenderer>();
        r->sprite = engine::SpriteCache::Get("Square_Rounded", 64, 64);
        // Scaling by 20 over the sprite's width makes a piece 20 units wide whatever size the
        // sprite has, which fixes the expected offsets below.
        piece->transform()->SetLocalScale({20.f / r->sprite->size().x, 1, 1});
    }
    // Added after the pieces exist, so that it finds them when it starts.
    auto* parallax = strip->AddComponent<PTO::BgParallaxHandler>();
    // A step of zero length lets the component start and lay out the pieces without scrolling
    // them, so the positions can be checked as exactly 20 and 40.
    engine->Step(0.f);
    EXPECT_NEAR(parallax->offsetDistance(), 20, 0.01f);
    EXPECT_NEAR(strip->transform()->GetChild(1)->position().x, 20, 0.01f);
    EXPECT_NEAR(strip->transform()->GetChild(2)->position().x, 40, 0.01f);
    // 5 units a second: after a little over 4 s the first has passed -20 and jumped past the third.
    engine->RunFor(4.1f, 0.05f);
    // After 4.1 s the strip has moved about 20.5 units. The third piece has gone from 40 to 19.5,
    // and the first, having passed -20, sits one width beyond it at 39.5.
    float first = strip->transform()->GetChild(0)->position().x, third = strip->transform()->GetChild(2)->position().x;
    EXPECT_NEAR(first, third + 20, 0.01f);
}

} // namespace
