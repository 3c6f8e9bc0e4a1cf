/*
 * Plays the balloon pump game from its registered template. The fixture registers the templates,
 * Open builds one game and runs a frame, and the tests then press the pump, let simulated time
 * pass and read the pump, its current balloon and the data pools. Registration has to come before
 * Open, and game and pump stay null until Open has run.
 */
#include <gtest/gtest.h>

#include "Tinyvale/Games/BalloonMaking/Common/BalloonMakingGame.h"
#include "Tinyvale/Games/BalloonMaking/Common/BalloonMakingScripts.h"
#include "engine/core/Transform.h"
#include "engine/platform/Settings.h"
#include "engine/render/Screen.h"
#include "support/FrameworkFixture.h"

namespace {

using namespace BalloonMaking::Common::Scripts;

struct BalloonMakingTest : frameworktest::FrameworkFixture {
    BalloonMakingGameHandler* game = nullptr;
    BalloonPumpHandler* pump = nullptr;
    void SetUp() override {
        FrameworkFixture::SetUp();
        engine::Screen::SetResolution(320, 180);
        BalloonMaking::Common::RegisterBalloonMaking();
    }
    void Open() {
        auto* root = engine::Instantiate(BalloonMaking::Common::kTemplate);
        game = root->GetComponent<BalloonMakingGameHandler>();
        pump = game->balloonPumpHandler.get();
        // The tests read the balloon count and currentBalloon right after Open, so a frame runs
        // first to let start-up work take place.
        engine->Step(apptest::kFrame);
    }
    // A full balloon still counts while it stays under this parent, which is why the count is 2
    // and not 1 after the third press.
    int Balloons() { return game->ObjectsParent->childCount(); }
};

TEST_F(BalloonMakingTest, ThreePressesFillABalloonPressesDuringThePressAreIgnoredAndTheNextHangsAtOnce) {
    Open();
    ASSERT_EQ(Balloons(), 1);
    BalloonHandler* first = pump->currentBalloon.get();
    ASSERT_NE(first, nullptr);
    pump->Press();
    EXPECT_FALSE(pump->isReady);
    pump->Press(); // mid-press: ignored
    // The count runs one ahead of the accepted presses: 2 after the first, 4 after the third. Had
    // the second call counted, this would be 3.
    EXPECT_EQ(first->blowCount, 2);
    Seconds(0.6f);
    EXPECT_TRUE(pump->isReady);
    pump->Press();
    Seconds(0.6f);
    pump->Press();
    EXPECT_EQ(first->blowCount, 4);
    EXPECT_FALSE(first->thread->activeSelf());
    Seconds(1.05f);
    EXPECT_TRUE(first->thread->activeSelf()); // full: its string shows and it floats off
    EXPECT_EQ(Balloons(), 2);
    EXPECT_NE(pump->currentBalloon.get(), first);
    EXPECT_NE(pump->currentBalloon.get(), nullptr);
}

TEST_F(BalloonMakingTest, AMissedPressStateNoLongerLeavesThePumpDead) {
    Open();
    pump->_animator->SetEnabled(false); // the press state never shows
    pump->Press();
    EXPECT_FALSE(pump->isReady);
    Seconds(0.6f);
    EXPECT_TRUE(pump->isReady);
}

TEST_F(BalloonMakingTest, AFloatingBalloonBurstsByItselfFifteenSecondsAfterLeaving) {
    Open();
    BalloonHandler* b = pump->currentBalloon.get();
    // A Ref can still be asked about the balloon after it is destroyed; the raw pointer b could
    // not.
    engine::Ref<engine::GameObject> ref(b->gameObject());
    for (int i = 0; i < 3; ++i) {
        pump->Press();
        Seconds(0.6f);
    }
    Seconds(0.5f); // the last step completes about now
    // The third press falls at 1.2 s and its filling takes about 1 s, so the balloon leaves near
    // 2.2 s and should burst near 17.2 s. The checks at 17.0 s and 17.5 s stand on either side of
    // that.
    Seconds(14.7f);
    EXPECT_TRUE(ref);
    Seconds(0.5f);
    EXPECT_FALSE(ref);
}

TEST_F(BalloonMakingTest, PicksComeInListOrderOrWithoutRepeatsAndThePoolsStayTheirSize) {
    Open();
    auto* data = BalloonDataHandler::Instance();
    data->randomize = false;
    // Opening the game has already hung a balloon, so the pools are set again from the full lists
    // before the picks are compared.
    data->SetPools(data->templates().all, data->looks().all, data->overlays().all); // a fresh start
    std::vector<const BalloonOverlayData*> order;
    size_t n = data->overlays().all.size();
    ASSERT_GE(n, 4u);
    std::vector<std::shared_ptr<engine::Sprite>> seen;
    for (size_t i = 0; i < 2 * n; ++i) seen.push_back(data->GetBalloonOverlay()->sprite);
    for (size_t i = 0; i < n; ++i) EXPECT_EQ(seen[i], seen[i + n]) << i; // in order, over and over
    data->randomize = true;
    // The 2n ordered picks end on a whole pass, so each random round of n starts with a new pass
    // and must hold no sprite twice.
    for (int round = 0; round < 5; ++round) {
        std::vector<std::shared_ptr<engine::Sprite>> pass;
        for (size_t i = 0; i < n; ++i) pass.push_back(data->GetBalloonOverlay()->sprite);
        for (size_t i = 0; i < n; ++i)
            for (size_t j = i + 1; j < n; ++j) EXPECT_NE(pass[i], pass[j]);
        EXPECT_LE(data->overlays().pool.size(), n);
        EXPECT_LE(data->looks().used.size(), data->looks().all.size());
    }
}

TEST_F(BalloonMakingTest, TheHintShowsUntilTheFirstPressAndNeverAgain) {
    Open();
    ASSERT_TRUE(game->_handTutorial->activeSelf());
    pump->Press();
    EXPECT_FALSE(game->_handTutorial->activeSelf());
    EXPECT_EQ(engine::Settings::GetInt(BalloonMakingGameHandler::kTutorialKey), 1);
    // Building the game anew shows that the hint is remembered in Settings and not in the
    // destroyed object. The step lets the destruction finish before the second Open.
    engine::Destroy(game->gameObject());
    engine->Step(apptest::kFrame);
    Open();
    EXPECT_FALSE(game->_handTutorial->activeSelf());
}

} // namespace
