/*
 * Checks the runner game, where a character walks along numbered pop-it tiles as they are cleared.
 * Tests clear tiles by raising their completion events, in or out of order, and then compare the
 * base tile, the walker's position, the tiles that wait and the next tile number. The rule behind
 * most cases is that the walk covers an unbroken run of cleared tiles, while those beyond a gap
 * are kept until the gap closes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tinyvale/Games/PopIt/Common/PopHandler.h"
#include "Tinyvale/Games/_QZ/RunnerGamePopIt/RunnerGamePopIt.h"
#include "Tinyvale/Games/_QZ/RunnerGamePopIt/RunnerPopItCharacter.h"
#include "Tinyvale/Games/_QZ/RunnerGamePopIt/RunnerPopItGameHandler.h"
#include "Tinyvale/Games/_QZ/RunnerGamePopIt/RunnerPopItTile.h"
#include "core/PluginManager.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "support/FrameworkFixture.h"

namespace {

using namespace _QZ::Games::RunnerGamePopIt::Scripts;

struct RunnerTest : frameworktest::FrameworkFixture {
    RunnerPopItGameHandler* game = nullptr;
    void SetUp() override {
        FrameworkFixture::SetUp();
        // A fixed seed makes the random draws repeat from run to run; it is set before the
        // template is instantiated so that draws made while the game starts are covered too.
        engine::Random::InitState(3);
        RegisterPopItRunner();
        auto* root = engine::Instantiate(kRunnerTemplate);
        ASSERT_NE(root, nullptr);
        game = root->GetComponent<RunnerPopItGameHandler>();
        ASSERT_NE(game, nullptr);
        engine->RunFrames(3, apptest::kFrame);
    }
    void Run(float s) { engine->RunFor(s, apptest::kFrame); }
    RunnerPopItTile* Tile(int i) { return game->TileNumbered(i); }
    // Clears a tile as a finished pop-it would (a puzzle tile is matched first).
    void Clear(int i) {
        // A failed ASSERT leaves this helper but not the calling test, so a missing tile is
        // reported with its number and the test carries on.
        auto* t = Tile(i);
        ASSERT_NE(t, nullptr) << i;
        if (t->isShadowMatch()) t->OnMatchingComplete();
        t->popItObject->onCompletePopping.Invoke();
    }
    float WalkerX() { return game->currentCharacter()->transform()->position().x; }
    float TileX(int i) { return Tile(i)->transform()->position().x; }
    int Base() { return game->currentPlayerBase()->myIndex; }
    // Numbers of the tiles that are cleared but not yet reached, in the order the handler keeps
    // them.
    std::vector<int> Waiting() {
        std::vector<int> v;
        for (auto& t : game->poppedTiles()) v.push_back(t->myIndex);
        return v;
    }
};

TEST_F(RunnerTest, TheWalkGoesToTheEndOfTheClearedRunAndNotBeyondAGap) {
    Clear(0); // the first clear walks nowhere
    Run(0.1f);
    EXPECT_EQ(Base(), 0);
    int created = game->nextIndex();
    // With tile 1 still uncleared, clearing 4 and 2 neither moves the walker nor adds tiles.
    // Clearing 1 completes 0, 1, 2: the base becomes 2, the next number rises by 3, and 4 goes on
    // waiting. Clearing 3 then takes in 4 as well and brings the rise to 5.
    Clear(4);
    Clear(2);
    Run(1.2f);
    EXPECT_EQ(Base(), 0);
    EXPECT_EQ(game->nextIndex(), created);
    Clear(1);
    // The base changes as soon as the run closes, before any frame is stepped. The walker's
    // position takes time to follow and is therefore read after the 1.2 s run.
    EXPECT_EQ(Base(), 2);
    EXPECT_EQ(game->nextIndex(), created + 3);
    EXPECT_EQ(Waiting(), std::vector<int>{4});
    EXPECT_TRUE(app->IsTouchEnabled()); // blocked while walking
    Run(1.2f);
    EXPECT_FALSE(app->IsTouchEnabled());
    EXPECT_NEAR(WalkerX(), TileX(2), 1e-3f);
    Clear(3);
    EXPECT_EQ(Base(), 4);
    EXPECT_EQ(game->nextIndex(), created + 5);
    Run(1.2f);
    EXPECT_NEAR(WalkerX(), TileX(4), 1e-3f);
}

TEST_F(RunnerTest, ClearingTwoAheadMovesNothing) {
    Clear(0);
    Run(0.1f);
    Clear(2);
    Run(1.2f);
    EXPECT_EQ(Base(), 0);
    EXPECT_NEAR(WalkerX(), TileX(0), 1e-3f);
    EXPECT_EQ(Waiting(), std::vector<int>{2});
}

TEST_F(RunnerTest, TilesTakeTheirKindInTurnAndTheEleventhUsedTileRemovesThree) {
    auto kind = [&](int i) { return Tile(i)->popItObject->GetComponent<engine::SpriteRenderer>()->sprite->name; };
    // Nine tiles, 0 to 8, give tiles 1 to 4 a partner four places on, so each of the four kinds is
    // compared at least once.
    ASSERT_GE(game->nextIndex(), 9);
    // The bounds inside keep the look-ahead on tiles that exist, since Tile gives null for a
    // missing number and kind would dereference it.
    for (int i = 1; i < game->nextIndex(); ++i) {
        ASSERT_NE(Tile(i), nullptr);
        EXPECT_EQ(Tile(i)->gameObject()->name, std::to_string(i));
        // Tile n is of kind n mod 4.
        if (i + 4 < game->nextIndex()) EXPECT_EQ(kind(i), kind(i + 4));
        if (i + 1 < game->nextIndex()) EXPECT_NE(kind(i), kind(i + 1));
    }
    EXPECT_TRUE(Tile(1)->isShadowMatch());
    // Tiles 2 .. 10 cleared out of turn wait; clearing tile 1 walks over all of them at once.
    Clear(0);
    for (int i = 10; i >= 1; --i) Clear(i);
    Run(1.2f);
    // Eleven used tiles: the three oldest went.
    EXPECT_EQ(game->usedTiles().size(), 8u);
    Run(0.1f);
    // Tiles 0, 1 and 2 are gone and 3 is now the oldest, which leaves 3 to 10, the eight counted
    // above.
    EXPECT_EQ(Tile(0), nullptr);
    EXPECT_EQ(Tile(2), nullptr);
    EXPECT_NE(Tile(3), nullptr);
    EXPECT_EQ(Base(), 10);
}

TEST_F(RunnerTest, APuzzleTileFollowsOnlyAShownPopIt) {
    // Starting at 2 keeps tile 0 out of the comparison. As tile 1 is a puzzle tile, tile 2 cannot
    // be one.
    for (int i = 2; i < game->nextIndex(); ++i)
        if (Tile(i)->isShadowMatch()) EXPECT_FALSE(Tile(i - 1)->isShadowMatch()) << i;
}

TEST_F(RunnerTest, WithNoTileWaitingTheWalkEndFreesTouchAndTheDrawMakesAPopIt) {
    // Everything created so far is cleared, out of order, then the gap closes.
    int last = game->nextIndex() - 1;
    // The last number is taken before this loop because the walk creates tiles and moves nextIndex
    // on. The final loop then looks at just those new tiles.
    for (int i = last; i >= 0; --i) Clear(i);
    Run(1.5f);
    EXPECT_FALSE(app->IsTouchEnabled());
    for (int i = last + 1; i < game->nextIndex(); ++i) ASSERT_NE(Tile(i), nullptr);
}

TEST_F(RunnerTest, TheSceneryLeapsInOrderAsTheWalkerAdvances) {
    // An entry is added when the rear piece changes, so the list holds the order of the leaps.
    // With three pieces a start at 1 must go on 2, 0, 1; two leaps within one round of four tiles
    // would skip a number and fail.
    std::vector<int> rears{game->rearBackground()};
    for (int i = 0; i < 24; i += 4) {
        for (int k = i; k < i + 4; ++k) Clear(k);
        Run(1.2f);
        if (game->rearBackground() != rears.back()) rears.push_back(game->rearBackground());
    }
    ASSERT_GE(rears.size(), 3u);
    for (size_t k = 1; k < rears.size(); ++k) EXPECT_EQ(rears[k], (rears[k - 1] + 1) % 3);
}

} // namespace
