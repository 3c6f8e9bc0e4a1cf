/*
 * Plays a six-bubble matching board with simulated touches and checks what the bubbles, the
 * tutorial hand and the game handler hold afterwards. The fixture builds the registered template
 * and takes the board from the handler, and each test calls Begin before it uses a cell. Twins are
 * looked up by objectTag because their places on the board are not assumed. Taps change state at
 * once, while the shake, the shrinking and the next board need engine time, so the checks depend
 * on how long has been run in between.
 */
#include <gtest/gtest.h>

#include <set>

#include "RyxBase/Common/Scripts/TutorialPrefsHandler.h"
#include "Tinyvale/Games/WobboPreschool/MatchPairGameHandler.h"
#include "Tinyvale/Games/WobboPreschool/MatchThePairElement.h"
#include "Tinyvale/Games/WobboPreschool/MatchThePairGame.h"
#include "Tinyvale/Games/WobboPreschool/MatchThePairPuzzleHandler.h"
#include "engine/core/Transform.h"
#include "support/FrameworkFixture.h"

namespace {

using Tinyvale::Games::Common::Scripts::TutorialPrefsHandler;
using WobboPreschool::MatchThePairElement;
using WobboPreschool::MatchThePairPuzzleHandler;

struct MatchThePairTest : frameworktest::FrameworkFixture {
    MatchPairGameHandler* game = nullptr;
    MatchThePairPuzzleHandler* board = nullptr;
    engine::GameObject* root = nullptr;
    void SetUp() override {
        FrameworkFixture::SetUp();
        WobboPreschool::RegisterMatchThePair();
        root = engine::Instantiate(WobboPreschool::kMatchThePairTemplate);
        ASSERT_NE(root, nullptr);
        game = root->GetComponent<MatchPairGameHandler>();
        board = game->_gameTemplate.get();
        ASSERT_NE(board, nullptr);
    }
    void Begin() { Run(0.2f); }
    void Run(float s, float step = apptest::kFrame) { engine->RunFor(s, step); }
    MatchThePairElement* Cell(int k) { return board->pairPool[static_cast<size_t>(k)].get(); }
    void Tap(MatchThePairElement* cell) {
        Press(cell->transform()->position());
        Release(cell->transform()->position());
    }
    // Returns -1 if no other bubble carries the tag. Callers pass the result straight to Cell,
    // which casts it to an unsigned index, so this is usable only while the board holds complete
    // pairs.
    int TwinOf(int k) {
        for (int j = 0; j < 6; ++j)
            if (j != k && Cell(j)->objectTag == Cell(k)->objectTag) return j;
        return -1;
    }
    // Matched bubbles are passed over, so the result can still be opened as a wrong second pick.
    int OtherThan(int k) {
        for (int j = 0; j < 6; ++j)
            if (Cell(j)->objectTag != Cell(k)->objectTag && !Cell(j)->isMatched) return j;
        return -1;
    }
    // Where the hand goes once shown.
    engine::Vec3 Hint() {
        // Reading the hint is not passive: it forces the hand to show and advances the game by
        // 0.05 s before taking the position.
        auto* hints = TutorialPrefsHandler::Instance();
        hints->Show(true);
        Run(0.05f);
        return hints->_tapTutorial->transform()->position();
    }
    void ExpectHintAt(MatchThePairElement* cell) {
        // Only x and y are compared, so the hand may lie at a different depth from the bubble.
        engine::Vec3 h = Hint(), c = cell->transform()->position();
        EXPECT_NEAR(h.x, c.x, 1e-3f);
        EXPECT_NEAR(h.y, c.y, 1e-3f);
    }
    bool AnyPopped() {
        for (int k = 0; k < 6; ++k)
            if (Cell(k)->popped()) return true;
        return false;
    }
};

TEST_F(MatchThePairTest, TheSameBubbleTwiceIsAWrongPairAndEveryUnmatchedBubbleCloses) {
    Begin();
    ASSERT_EQ(board->pairPool.size(), 6u);
    Tap(Cell(0));
    EXPECT_TRUE(Cell(0)->popped());
    // The open bubble is accepted as the second pick, so its tag matching itself must not count as
    // a pair.
    Tap(Cell(0));
    EXPECT_EQ(board->pairsFound(), 0);
    EXPECT_FALSE(AnyPopped());
    EXPECT_FALSE(Cell(0)->isMatched);
    EXPECT_TRUE(Cell(0)->wrongSequence.IsPlaying());
    Run(1.1f);
    // The shake rewinds itself: the bubble stands straight again.
    EXPECT_NEAR(Cell(0)->transform()->localEulerAngles().z, 0, 1e-3f);
}

TEST_F(MatchThePairTest, TheHintFollowsTheTwinThenTheFirstUnmatchedAndStaysPutOnTheLastPair) {
    Begin();
    Tap(Cell(0));
    ExpectHintAt(Cell(TwinOf(0)));
    // A wrong pick closes both bubbles. With nothing matched yet, the first unmatched bubble is
    // cell 0 again, and the hand returns there.
    Tap(Cell(OtherThan(0)));
    ExpectHintAt(Cell(0));
    // Find every pair; the last one's second pick leaves the hand at the twin its first pick showed.
    for (int pair = 0; pair < 3; ++pair) {
        int first = -1;
        for (int k = 0; k < 6 && first < 0; ++k)
            if (!Cell(k)->isMatched) first = k;
        Tap(Cell(first));
        int twin = TwinOf(first);
        ExpectHintAt(Cell(twin));
        Tap(Cell(twin));
        EXPECT_TRUE(Cell(first)->isMatched);
        // After pairs 0 and 1 some bubble is still unmatched and the hand moves to the lowest one.
        // After pair 2 none is left, so the hand has nowhere new to go.
        if (pair < 2) {
            int next = -1;
            for (int k = 0; k < 6 && next < 0; ++k)
                if (!Cell(k)->isMatched) next = k;
            ExpectHintAt(Cell(next));
        } else {
            ExpectHintAt(Cell(twin));
        }
    }
    EXPECT_EQ(board->pairsFound(), 3);
}

TEST_F(MatchThePairTest, TheForcedHintComesOnceAVisit) {
    Begin();
    EXPECT_TRUE(game->isFirstOpen);
    Tap(Cell(0));
    EXPECT_FALSE(game->isFirstOpen);
    Tap(Cell(TwinOf(0)));
    // The flag was cleared by the first tap, and a fresh board must not set it again.
    game->ActivateNextPuzzle();
    Tap(Cell(0));
    EXPECT_FALSE(game->isFirstOpen);
}

TEST_F(MatchThePairTest, AFinishedBoardShrinksAwayAndANewOneComesThreeSecondsLater) {
    Begin();
    for (int pair = 0; pair < 3; ++pair) {
        int first = -1;
        for (int k = 0; k < 6 && first < 0; ++k)
            if (!Cell(k)->isMatched) first = k;
        Tap(Cell(first));
        Tap(Cell(TwinOf(first)));
    }
    ASSERT_EQ(board->pairsFound(), 3);
    const int puzzles = game->puzzlesStarted();
    // Timed from the last match: at 0.9 s the panel is full size, at 2.1 s it has shrunk to
    // nothing but no new puzzle has started, and at 3.3 s the count is one higher.
    Run(0.9f, 0.05f);
    EXPECT_NEAR(board->backPanel->localScale().x, 1, 1e-3f);
    Run(1.2f, 0.05f);
    EXPECT_NEAR(board->backPanel->localScale().x, 0, 1e-3f);
    EXPECT_EQ(game->puzzlesStarted(), puzzles);
    Run(1.2f, 0.05f);
    EXPECT_EQ(game->puzzlesStarted(), puzzles + 1);
    EXPECT_NEAR(board->backPanel->localScale().x, 1, 1e-3f);
    EXPECT_EQ(board->pairsFound(), 0);
    EXPECT_FALSE(AnyPopped());
    for (int k = 0; k < 6; ++k) EXPECT_TRUE(Cell(k)->isTappable);
}

TEST_F(MatchThePairTest, WithFourObjectsNoTwoBoardsInARowShareAllThreeAndNoBoardRepeatsOne) {
    // The list is cut before Begin so that the first board is already drawn from four sprites.
    // Three out of four gives only four possible sets, so an unguarded draw would soon repeat one
    // within 40 rounds.
    game->_popObjectSprites.resize(4);
    Begin();
    std::set<const engine::Sprite*> last;
    for (int round = 0; round < 40; ++round) {
        if (round) game->ActivateNextPuzzle();
        // A set drops duplicates, so a size of three proves that the board's sprites all differ.
        // In round 0 the comparison is with an empty set and passes trivially.
        std::set<const engine::Sprite*> now;
        for (const auto& s : board->objectSprites()) now.insert(s.get());
        ASSERT_EQ(now.size(), 3u) << "round " << round;
        EXPECT_NE(now, last) << "round " << round;
        last = now;
        std::set<std::string> panelColours;
        // The three channels joined as text serve as a key for the colour, so three keys mean
        // three differently coloured panels.
        for (const auto& p : board->panels) panelColours.insert(std::to_string(p->color.r) + std::to_string(p->color.g) + std::to_string(p->color.b));
        EXPECT_EQ(panelColours.size(), 3u);
    }
}

} // namespace
