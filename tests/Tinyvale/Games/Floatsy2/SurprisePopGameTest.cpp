/*
 * Runs the surprise-pop game from its template and checks where balloons appear, how taps peel
 * them, when a surprise is due and how a toy reaches the box. The spawner holds the balloons, the
 * manager decides on surprises and leads to the box, and the tap handler on a balloon counts down
 * its skins. SetUp runs one frame so that a balloon exists before a test asks for one. Tests
 * replace the manager's coin to get fixed results, and switch off a balloon's movement and effect
 * to hold it where they put it.
 */
#include <gtest/gtest.h>

#include "Tinyvale/Games/Balloons/Common/BalloonEffectDirection.h"
#include "Tinyvale/Games/Balloons/Common/BalloonMainMovement.h"
#include "Tinyvale/Games/Floatsy2/MultipleBalloonSurprisePop/SurprisePopGame.h"
#include "Tinyvale/Games/Floatsy2/MultipleBalloonSurprisePop/SurprisePopScripts.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "support/FrameworkFixture.h"

namespace {

namespace SP = Tinyvale::Games::Floatsy2::MultipleBalloonSurprisePop;
using namespace SP::Scripts;

struct SurprisePopGameTest : frameworktest::FrameworkFixture {
    MultiBalloonSurpriseSpawnner* spawner = nullptr;
    MultipleBalloonSurprisePopManager* manager = nullptr;
    void SetUp() override {
        FrameworkFixture::SetUp();
        engine::Screen::SetResolution(320, 180);
        SP::RegisterSurprisePop();
        auto* root = engine::Instantiate(SP::kTemplate);
        spawner = root->GetComponent<MultiBalloonSurpriseSpawnner>();
        manager = root->GetComponent<MultipleBalloonSurprisePopManager>();
        engine->Step(apptest::kFrame);
    }
    // Returns the last child of the balloon parent, so at least one balloon must have been
    // spawned.
    engine::GameObject* Balloon() { return spawner->balloonParent->GetChild(spawner->balloonParent->childCount() - 1)->gameObject(); }
};

TEST_F(SurprisePopGameTest, SpawnPointsKeepTheirGapAndMirrorAtTheEdge) {
    EXPECT_NEAR(spawner->_initialXRangeMin, 8.74f, 1e-3f);
    EXPECT_NEAR(spawner->_initialYPos, -10.76f, 1e-3f);
    struct Case {
        float x, prev, out;
    };
    // A draw closer than 2.5 to the previous one is pushed out to that gap on the same side: 1
    // after 0 gives 2.5. If that passes the edge, it goes to the opposite one: 8 after 7 would be
    // 9.5, beyond 8.74, so it becomes -8.74. A draw equal to the previous one, as 0 after 0,
    // stays.
    for (const Case& c : {Case{1, 0, 2.5f}, Case{-1, 0, -2.5f}, Case{5, 0, 5}, Case{0, 0, 0}, Case{8, 7, -8.74f},
                          Case{-8, -7, 8.74f}, Case{7.5f, 6.5f, -8.74f}})
        EXPECT_NEAR(SpreadSpawnX(c.x, c.prev, 2.5f, 8.74f, 8.74f), c.out, 1e-4f) << c.x << " after " << c.prev;
}

TEST_F(SurprisePopGameTest, APressAndAnEntryWithinATenthPeelOneSkinAndLowBalloonsIgnoreTaps) {
    auto* balloon = Balloon();
    auto* tap = balloon->GetComponent<MultiBalloonSurpriseTapHandler>();
    engine->Step(apptest::kFrame);
    EXPECT_EQ(tap->canClickCounter, 3);
    balloon->transform()->SetPosition({0, -6, 0}); // below y -5: ignored
    balloon->GetComponent<BalloonMainMovement>()->SetCanMove(false);
    balloon->GetComponent<BalloonEffectDirection>()->SetCanEffect(false);
    Press({0, -6, 0});
    Release({0, -6, 0});
    EXPECT_EQ(tap->canClickCounter, 3);
    Seconds(0.2f);
    balloon->transform()->SetPosition({0, 0, 0});
    Press({0, 0, 0});
    // The slide enters the balloon within a tenth of a second of the press, so it must not peel a
    // second skin: the counter goes from 3 to 2, not to 1.
    MoveTo({0.1f, 0, 0});
    Release({0.1f, 0, 0});
    EXPECT_EQ(tap->canClickCounter, 2);
    EXPECT_FALSE(balloon->GetComponent<MultiBalloonDataSetter>()->visual_Layer_3->gameObject()->activeSelf());
    Seconds(0.15f);
    Press({0, 0, 0});
    Release({0, 0, 0});
    EXPECT_EQ(tap->canClickCounter, 1);
}

TEST_F(SurprisePopGameTest, SurprisesComeByTheCountersRule) {
    struct Case {
        std::vector<int> draws;
        int limit;
        std::vector<bool> expect;
    };
    // A coin of 0 means a surprise. With limit 2, two surprises force a miss on the third call
    // although the coin gives 0 again, and two misses force a surprise although it gives 1. Limit
    // 0 gives none in four calls.
    for (const Case& c : {Case{{0, 0}, 2, {true, true, false}}, Case{{1, 1}, 2, {false, false, true}},
                          Case{{0, 0, 0, 0}, 0, {false, false, false, false}}}) {
        manager->currentSuccessCount = manager->currentFailureCount = 0;
        manager->maxSuccessLimit = c.limit;
        size_t next = 0;
        manager->coin = [&] { return c.draws[next++ % c.draws.size()]; };
        for (size_t i = 0; i < c.expect.size(); ++i) EXPECT_EQ(manager->WillHaveSurprise(), c.expect[i]) << i;
    }
}

TEST_F(SurprisePopGameTest, TheBoxSlotsWrapAroundAndAUnsetLifetimeCrossesTheScreen) {
    auto* box = manager->boxScript.get();
    ASSERT_EQ(box->itemsTransformArray.size(), 3u);
    std::vector<std::shared_ptr<engine::Sprite>> toys = spawner->attachmentsSpriteArray;
    // With three slots the fourth toy, i = 3, lands in slot 0 over toy 0, and the index ends at 4
    // mod 3 = 1.
    for (int i = 0; i < 4; ++i) box->CollectItem(toys[static_cast<size_t>(i)]);
    EXPECT_EQ(box->itemsTransformArray[0]->GetComponent<engine::SpriteRenderer>()->sprite, toys[3]);
    EXPECT_EQ(box->itemsTransformArray[1]->GetComponent<engine::SpriteRenderer>()->sprite, toys[1]);
    EXPECT_EQ(box->currentItemIndex, 1);
    // A balloon lives long enough to rise past the top, not a single frame.
    engine::Ref<engine::GameObject> b(Balloon());
    Seconds(3);
    EXPECT_TRUE(b);
    EXPECT_GT(spawner->CrossingTime(spawner->balloonMovementData.balloonMoveSpeed), 10);
}

TEST_F(SurprisePopGameTest, APoppedBalloonsToyShowsItselfFallsAndGoesIntoTheBox) {
    manager->coin = [] { return 0; };
    auto* balloon = Balloon();
    balloon->GetComponent<BalloonMainMovement>()->SetCanMove(false);
    balloon->GetComponent<BalloonEffectDirection>()->SetCanEffect(false);
    balloon->transform()->SetPosition({3, 0, 0});
    engine->Step(apptest::kFrame); // its collider follows at the next step
    auto* tap = balloon->GetComponent<MultiBalloonSurpriseTapHandler>();
    for (int i = 0; i < 3; ++i) {
        Press({3, 0, 0});
        Release({3, 0, 0});
        Seconds(0.15f);
        // The counter reads 2 and then 1. The third press takes the last skin and frees the toy,
        // so the handler is not read after it.
        if (i < 2) {
            EXPECT_EQ(tap->canClickCounter, 2 - i);
        }
    }
    auto* toy = engine::GameObject::Find("Surprise");
    ASSERT_NE(toy, nullptr);
    engine::Ref<engine::GameObject> ref(toy);
    Seconds(0.7f);
    EXPECT_NEAR(toy->transform()->position().x, 0, 0.05f); // shown in the middle
    int before = manager->boxScript->currentItemIndex;
    for (int i = 0; i < 600 && ref; ++i) engine->Step(apptest::kFrame);
    EXPECT_FALSE(ref);
    EXPECT_EQ(manager->boxScript->currentItemIndex, before + 1);
}

} // namespace
