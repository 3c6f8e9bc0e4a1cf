/*
 * Tests a puzzle game from popping balloons to placing the last piece. Popped balloons yield
 * pieces until four lie on the table, then a puzzle appears and the pieces are dragged into its
 * matching containers, after which a new round starts. The rule tests call the decision and layout
 * functions directly. The others open the whole game and reach its parts through the root's
 * components and through the spawner, table and manager singletons, so a game must be opened
 * before the helpers are used.
 */
#include <gtest/gtest.h>

#include <set>

#include "RyxBase/Common/Scripts/TutorialPrefsHandler.h"
#include "RyxBase/GameUtils/Scripts/Basic/Container.h"
#include "RyxBase/GameUtils/Scripts/Basic/Draggable.h"
#include "Tinyvale/Games/PuzzlePop/Balloon/PuzzleBalloon.h"
#include "Tinyvale/Games/PuzzlePop/Main/PuzzlePopMain.h"
#include "Tinyvale/Games/PuzzlePop/Puzzle/PuzzleHandler.h"
#include "Tinyvale/Games/PuzzlePop/PuzzlePopGame.h"
#include "core/ScreenBoundsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "support/FrameworkFixture.h"

using namespace Tinyvale::Games::PuzzlePop::Scripts;
using Main::PuzzleDataHandler;
using Main::PuzzlePopGameManager;
using Puzzle::PuzzlePieceBehaviour;
using RyxBase::GameUtils::Scripts::Basic::Draggable;

namespace {

struct PuzzlePopTest : frameworktest::FrameworkFixture {
    engine::GameObject* root = nullptr;
    PuzzlePopGameManager* game = nullptr;
    PuzzleDataHandler* data = nullptr;

    void SetUp() override {
        FrameworkFixture::SetUp();
        engine::Screen::SetResolution(320, 180);
        Tinyvale::Games::PuzzlePop::RegisterPuzzlePop();
    }
    void TearDown() override {
        engine::Screen::SetResolution(1280, 720);
        FrameworkFixture::TearDown();
    }
    void Open() {
        root = engine::Instantiate(Tinyvale::Games::PuzzlePop::kTemplate);
        game = root->GetComponent<PuzzlePopGameManager>();
        data = root->GetComponent<PuzzleDataHandler>();
        // Two frames let the components start. By then the game has already begun by itself, as
        // the start-once test relies on.
        Frames(2);
    }
    Main::BalloonSpawner* Spawner() { return Main::BalloonSpawner::Instance(); }
    // Pops balloons as they come until the table holds four pieces and the puzzle has arrived.
    int PopUntilPuzzle() {
        int pops = 0;
        // The limit of 3600 frames ends the loop if no puzzle comes. The function then returns as
        // usual, so a test that depends on the puzzle has to check for it.
        for (int f = 0; f < 60 * 60 && !(data->_currentPuzzle && AllDraggable()); ++f) {
            Frames(1);
            // There may be no balloon yet, or the latest may already be on its way out and must
            // not be popped twice. While canSpawn is off, balloons are left alone.
            if (auto* b = Spawner()->latestBalloon.get(); b && !b->IsDestroyPending() && Spawner()->canSpawn) {
                b->GetComponent<Balloon::BalloonSplashHandler>()->PopAt(b->transform()->position());
                ++pops;
            }
        }
        return pops;
    }
    bool AllDraggable() {
        // Having four pieces is not enough: they must also accept drags, which serves as the sign
        // that they are ready. Placed pieces refuse drags, so this turns false again during the
        // solving phase.
        if (data->_puzzlePieceList.size() != 4) return false;
        for (auto& p : data->_puzzlePieceList)
            if (!p || !p->GetComponent<Draggable>()->IsDraggable()) return false;
        return true;
    }
    PuzzlePieceBehaviour* Piece(int i) { return data->_puzzlePieceList[i]->GetComponent<PuzzlePieceBehaviour>(); }
    // Finds the container by the tag it accepts, which is the name of a puzzle part. It needs a
    // current puzzle and returns null if no tag matches.
    RyxBase::GameUtils::Scripts::Container* ContainerOf(const char* name) {
        for (auto& c : data->_currentPuzzle->_containerList)
            if (c->tagToCompare == name) return c.get();
        return nullptr;
    }
    // The drag starts at the piece's position at the time of the call, so the piece should be at
    // rest.
    void DragPiece(PuzzlePieceBehaviour* piece, engine::Vec3 to) { DragAndSettle(piece->transform()->position(), to); }
};

TEST(PuzzlePopRules, PieceDecisionsNeverRunThreeAlikeAndACycleTakesFiveToTwelvePops) {
    // A fixed seed makes the 400 cycles repeatable, so both extreme lengths below turn up on each
    // run.
    engine::Random::InitState(11);
    std::set<int> cycleLengths;
    for (int cycle = 0; cycle < 400; ++cycle) {
        PuzzleDataHandler d;
        std::vector<bool> answers;
        int pops = 0;
        while (d._numberOfPuzzlePiecesSpawned < 4) {
            bool a = d.ShouldSpawnPuzzlePiece();
            ++pops;
            answers.push_back(a);
            // ShouldSpawnPuzzlePiece only decides. The caller does the counting, and without this
            // line the loop would never reach four.
            if (a) ++d._numberOfPuzzlePiecesSpawned;
            // Two remembered answers are enough to prevent a third alike, so the history must not
            // grow beyond that.
            ASSERT_LE(d.previousResults.size(), 2u);
        }
        for (size_t i = 2; i < answers.size(); ++i) ASSERT_FALSE(answers[i] == answers[i - 1] && answers[i] == answers[i - 2]);
        cycleLengths.insert(pops);
        // With four pieces the answer is no, and the history stays as it was.
        auto before = d.previousResults;
        EXPECT_FALSE(d.ShouldSpawnPuzzlePiece());
        EXPECT_EQ(d.previousResults, before);
    }
    // The shortest cycle is yes, yes, no, yes, yes, with one forced no: 5 pops. The longest puts
    // two noes before each of the four yeses: 4 * 3 = 12.
    EXPECT_EQ(*cycleLengths.begin(), 5);
    EXPECT_EQ(*cycleLengths.rbegin(), 12);
}

TEST(PuzzlePopRules, SlotsSitAtEvenFractionsOfTheWidth) {
    const float w = 10;
    const float expected[] = {-6, -2, 2, 6}; // 20, 40, 60, 80 %
    // With margins, slot i of 4 sits at (i + 1) / 5 of the way from -w to w: slot 0 is -10 + 20 /
    // 5 = -6. Without margins, the first and last slots lie on the edges themselves.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(Main::TableHandler::SlotX(i, 4, w, true), expected[i], 1e-4f);
    EXPECT_NEAR(Main::TableHandler::SlotX(0, 4, w, false), -10, 1e-4f);
    EXPECT_NEAR(Main::TableHandler::SlotX(3, 4, w, false), 10, 1e-4f);
}

TEST(PuzzlePopRules, QuadrantGeometry) {
    EXPECT_EQ(PuzzlePieceBehaviour::MaskRotation(1), -90);
    EXPECT_EQ(PuzzlePieceBehaviour::MaskRotation(3), 90);
    // The parts are numbered 0 to 3. The index 7 here and the -1 below name no part, and must
    // still give fixed values.
    EXPECT_EQ(PuzzlePieceBehaviour::MaskRotation(7), 45);
    EXPECT_EQ(PuzzlePieceBehaviour::AnchorPoint(2).x, -2.5f);
    EXPECT_EQ(PuzzlePieceBehaviour::AnchorPoint(2).y, 2.5f);
    EXPECT_EQ(PuzzlePieceBehaviour::AnchorPoint(-1).x, 0);
    EXPECT_STREQ(Puzzle::PartName(Puzzle::Part::BottomLeft), "BottomLeft");
}

TEST_F(PuzzlePopTest, TheGameStartsOnceThoughAskedAtTheFirstFrameAndAtTheReveal) {
    Open();
    game->StartGame(); // the screen's reveal
    Frames(3);
    EXPECT_EQ(game->flowsStarted(), 1);
    EXPECT_TRUE(Spawner()->canSpawn);
    // The chosen picture is remembered because a repeated start would be free to choose another.
    // It must be the same after the third request.
    auto sprite = data->_currentPuzzleSprite;
    game->StartGame();
    Frames(2);
    EXPECT_EQ(data->_currentPuzzleSprite, sprite);
}

TEST_F(PuzzlePopTest, PiecesGoToTheSlotsInOrderAndThePuzzleRisesAfterTheFourth) {
    Open();
    int pops = PopUntilPuzzle();
    // Five is the shortest possible cycle under the rule against three equal answers in a row.
    EXPECT_GE(pops, 5);
    ASSERT_TRUE(data->_currentPuzzle);
    EXPECT_FALSE(Spawner()->canSpawn);
    // Balloons still in the air have to be cleared as well, not just new ones held back.
    EXPECT_EQ(Spawner()->transform()->childCount(), 0);
    auto* table = Main::TableHandler::Instance();
    for (int i = 0; i < 4; ++i) {
        // Piece i is part i, lies in slot i and carries that part's name as its tag. The later
        // drag tests rely on this order when they pick pieces by index.
        EXPECT_EQ(static_cast<int>(Piece(i)->activePart()), i);
        EXPECT_EQ(Piece(i)->transform()->parent(), table->_piecePositions[i].get());
        EXPECT_EQ(Piece(i)->draggable()->tagToCompare, Puzzle::PartName(static_cast<Puzzle::Part>(i)));
    }
    // The slots across the view: 20, 40, 60 and 80 % of its width.
    const float w = ScreenBoundsManager::GetScreenHalfWidth();
    // The full width is 2w, so 20 % of it is 0.4w from the left edge at -w, and 80 % is 1.6w.
    EXPECT_NEAR(table->_piecePositions[0]->position().x, -w + 0.4f * w, 1e-3f);
    EXPECT_NEAR(table->_piecePositions[3]->position().x, -w + 1.6f * w, 1e-3f);
}

TEST_F(PuzzlePopTest, AWrongCornerIsRefusedAndTheRightOnesFinishThePuzzle) {
    Open();
    PopUntilPuzzle();
    ASSERT_TRUE(AllDraggable());
    auto* topLeft = Piece(0);
    auto* wrong = ContainerOf("BottomRight");
    // Noted before the drag, so that a drawing order changed while the piece is held or shaken is
    // noticed if it is not restored.
    const int pictureOrder = topLeft->_spriteRenderer->sortingOrder;
    DragPiece(topLeft, wrong->transform()->position());
    Seconds(2.5f);
    // Shaken back to its slot, still to be placed, and still drawn inside its own shape.
    EXPECT_TRUE(topLeft->draggable()->IsDraggable());
    EXPECT_EQ(topLeft->transform()->parent(), Main::TableHandler::Instance()->_piecePositions[0].get());
    EXPECT_NEAR(topLeft->transform()->localPosition().x, 0, 1e-3f);
    EXPECT_EQ(topLeft->_spriteRenderer->sortingOrder, pictureOrder);
    // Begins with the piece that was just refused, so it also shows that a refusal does not stop a
    // later correct drop.
    for (int i = 0; i < 4; ++i) {
        auto* piece = Piece(i);
        auto* target = ContainerOf(Puzzle::PartName(piece->activePart()));
        DragPiece(piece, target->transform()->position());
        Seconds(0.6f);
        EXPECT_EQ(piece->transform()->parent(), target->transform()) << i;
        EXPECT_FALSE(piece->draggable()->IsDraggable());
    }
    // Stars, then the puzzle shrinks away and balloons come again for a new picture.
    EXPECT_TRUE(data->_currentPuzzle->completing());
    Seconds(3);
    EXPECT_EQ(game->puzzlesDone(), 1);
    EXPECT_FALSE(game->isFirstTime);
    // The next round needs a few frames to set itself up. Its piece count must be back at 0, or it
    // would begin with pieces already counted.
    Frames(3);
    EXPECT_TRUE(Spawner()->canSpawn);
    EXPECT_EQ(data->_numberOfPuzzlePiecesSpawned, 0);
}

TEST_F(PuzzlePopTest, TheTapHintPassesToTheNewestBalloon) {
    Open();
    Seconds(3);
    auto* hinted = Spawner()->hintedBalloon();
    ASSERT_NE(hinted, nullptr);
    auto* hint = Tinyvale::Games::Common::Scripts::TutorialPrefsHandler::Instance();
    ASSERT_NE(hint, nullptr);
    Seconds(1.2f); // a newer balloon has come
    ASSERT_NE(Spawner()->latestBalloon.get(), hinted);
    // The popped balloon carries the hint but is not the newest, so the hint has to move to a
    // different balloon that is already rising.
    hinted->GetComponent<Balloon::BalloonSplashHandler>()->PopAt(hinted->transform()->position());
    Frames(3); // gone at the end of this frame; the hint moves on in the next
    EXPECT_EQ(Spawner()->hintedBalloon(), Spawner()->latestBalloon.get());
}

TEST_F(PuzzlePopTest, TheIdleDragHintSkipsAPuzzleWithNoPieceLeftToDrag) {
    Open();
    PopUntilPuzzle();
    // The pieces stay in the list and merely refuse drags, so a search for a draggable one finds
    // nothing although the list holds four.
    for (auto& p : data->_puzzlePieceList) p->GetComponent<Draggable>()->SetIsDraggable(false);
    data->SetTutorialOnDraggablePiece(data->_currentPuzzle.get()); // must not read an empty list
    SUCCEED();
}

} // namespace

namespace {
TEST_F(PuzzlePopTest, LeavingInEveryPhaseIsClean) {
    // Phase 0 leaves while balloons rise, phase 1 with the puzzle waiting, and phase 2 just after
    // a piece was dropped. All three share one test, so leaving one game must also allow the next
    // to open.
    for (int phase = 0; phase < 3; ++phase) {
        SCOPED_TRACE(phase);
        Open();
        Seconds(3); // balloons rising, the hint on one
        if (phase >= 1) PopUntilPuzzle();
        if (phase >= 2) DragPiece(Piece(0), ContainerOf("TopLeft")->transform()->position());
        engine::Destroy(root);
        Frames(3);
        // The singleton must be cleared along with the root, or the next game would find a pointer
        // to a destroyed manager.
        EXPECT_EQ(PuzzlePopGameManager::Instance(), nullptr);
    }
}
} // namespace
