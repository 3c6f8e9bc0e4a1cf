/*
 * Drops, drags and refuses hay blocks on a grid and checks where they rest and which cells they
 * hold. Blocks enter either through the Drop helper, which does the tray's work by hand, or
 * through real tray items and pointer events. Each then falls while IsMovable is true and takes
 * its cells on landing, so tests call Settle before they read positions or counts. The falling and
 * moving scenarios are repeated at three step rates, because the resting cells must not depend on
 * the length of a step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "RyxBase/Samples/FeedbackTemplates.h"
#include "Tinyvale/Games/FarmThemeGames/_HayBlocksGame/HayBlocksGame.h"
#include "Tinyvale/Games/FarmThemeGames/_HayBlocksGame/Scripts/BlockInputHandler.h"
#include "Tinyvale/Games/FarmThemeGames/_HayBlocksGame/Scripts/BlockMovementController.h"
#include "Tinyvale/Games/FarmThemeGames/_HayBlocksGame/Scripts/CreateDraggable.h"
#include "Tinyvale/Games/FarmThemeGames/_HayBlocksGame/Scripts/HayStackGridHandler.h"
#include "core/ButtonExtended.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "support/FrameworkFixture.h"

namespace {

using namespace HayBlocksGame;
using namespace HayBlocksGame::Scripts;

const HayShape& ShapeNamed(const std::string& name) {
    for (auto& s : Shapes())
        if (s.name == name) return s;
    // An unknown name yields the first shape, so a typing mistake shows up as a wrong position or
    // cell count rather than as a crash.
    return Shapes().front();
}

struct HayBlocksTest : frameworktest::FrameworkFixture {
    engine::GameObject* root = nullptr;
    HayStackGridHandler* grid = nullptr;
    // The step length used by the helpers. The rate suite changes it after the common set-up,
    // whose own first step still uses the default frame.
    float dt = apptest::kFrame;

    void SetUp() override {
        FrameworkFixture::SetUp();
        engine::Screen::SetResolution(320, 180); // 16:9, so the view is 20.48 x 11.52
        RyxBase::Samples::RegisterFeedbackTemplates();
        RegisterHayBlocks();
        root = engine::Instantiate(kTemplate);
        grid = root->GetComponent<HayStackGridHandler>();
        ASSERT_NE(grid, nullptr);
        engine->Step(dt);
    }
    void StepFor(float seconds) {
        for (float t = 0; t < seconds; t += dt) engine->Step(dt);
    }
    // A block of the shape dropped from the tray with its origin at (x, y).
    BlockMovementController* Drop(const std::string& shape, float x, float y) {
        auto* go = engine::Instantiate(BlockTemplate(ShapeNamed(shape)), grid->blocksGroup.get());
        // The position must be set before the check and the drop, since both work from where the
        // block stands. The block is then listed, or Settle would not see it.
        go->transform()->SetPosition({x, y, 0});
        auto* b = go->GetComponent<BlockMovementController>();
        EXPECT_TRUE(b->IsValidDropPosition());
        b->DropInToTheGrid();
        grid->AddToGeneratedList(b);
        return b;
    }
    // Returns at once if no listed block is movable, so it relies on a dropped block being movable
    // before the next step. Destroyed blocks leave empty references, which are skipped. The cap of
    // 2000 steps is about 14 seconds at 144 steps a second and turns an endless fall into a
    // failure.
    void Settle() {
        for (int i = 0; i < 2000; ++i) {
            bool moving = false;
            for (auto& b : grid->_generatedBlocks)
                if (b && b->IsMovable) moving = true;
            if (!moving) return;
            engine->Step(dt);
        }
        ADD_FAILURE() << "blocks never came to rest";
    }
    engine::ui::PointerEventData At(engine::Vec3 world) {
        engine::ui::PointerEventData e;
        // Input handlers expect screen coordinates, while the tests think in world units.
        e.position = Screen(world);
        return e;
    }
    // A touch on a placed block at `from`, dragged to `to` in a few steps, released there.
    void Move(BlockMovementController* block, engine::Vec3 from, engine::Vec3 to) {
        auto* input = block->GetComponent<BlockInputHandler>();
        auto e = At(from);
        // Starts with a press and a step, then drags in quarters of the way. The block follows by
        // the distance moved, so where it is touched does not shift where it lands.
        input->OnPointerDown(e);
        engine->Step(dt);
        for (int i = 1; i <= 4; ++i) {
            auto m = At(from + (to - from) * (static_cast<float>(i) / 4));
            input->OnDrag(m);
            engine->Step(dt);
        }
        auto up = At(to);
        input->OnPointerUp(up);
    }
    engine::Vec3 Pos(BlockMovementController* b) { return b->transform()->position(); }
    std::vector<CreateDraggable*> TrayItems() {
        std::vector<CreateDraggable*> out;
        for (int i = 0; i < grid->itemsPanel->childCount(); ++i)
            out.push_back(grid->itemsPanel->GetChild(i)->gameObject()->GetComponent<CreateDraggable>());
        return out;
    }
};

TEST_F(HayBlocksTest, TheFieldIsCutFromTheVisibleScreenLeavingThreeUnitsForTheTray) {
    // The view reaches from -10.24 to 10.24 and from -5.76 to 5.76. Taking three units off the
    // right leaves 7.24, and whole cells inside that run from -10 to 7 and from -5 to 5. Both ends
    // count, which gives 18 columns and 11 rows.
    EXPECT_EQ(grid->leftBound, -10);
    EXPECT_EQ(grid->rightBound, 7);
    EXPECT_EQ(grid->topBound, 5);
    EXPECT_EQ(grid->bottomBound, -5);
    EXPECT_EQ(grid->Columns(), 18);
    EXPECT_EQ(grid->Rows(), 11);
    EXPECT_NEAR(grid->_screenLeft, -10.24f, 1e-3f);
    EXPECT_NEAR(grid->_screenTop, 5.76f, 1e-3f);
    EXPECT_EQ(grid->OffsetXIndex(-10), 0);
    // Indices count from the left and bottom bounds: y = 5 is 5 - (-5) = 10, the last row.
    EXPECT_EQ(grid->OffsetYIndex(5), 10);
    EXPECT_FALSE(grid->HasTheGridElement(-1, 0));
    EXPECT_FALSE(grid->HasTheGridElement(18, 11)) << "past the far ends reads empty, never out of the array";
    EXPECT_EQ(grid->itemsPanel->childCount(), static_cast<int>(Shapes().size()));
}

TEST_F(HayBlocksTest, CellsBelowHalfAndHalfwayPointsRoundToTheEvenWholeNumber) {
    struct Case {
        float in, out;
    };
    // Ties go to the even neighbour, so 2.5 becomes 2 but 3.5 becomes 4. The z of 7 must come out
    // as 0, which keeps blocks in one plane.
    for (auto c : {Case{2.5f, 2}, Case{3.5f, 4}, Case{-2.5f, -2}, Case{2.4f, 2}, Case{2.6f, 3}}) {
        EXPECT_EQ(SnapToCells({c.in, c.in, 7}).x, c.out) << c.in;
        EXPECT_EQ(SnapToCells({c.in, c.in, 7}).y, c.out) << c.in;
        EXPECT_EQ(SnapToCells({c.in, c.in, 7}).z, 0.f);
    }
}

// Every scenario plays at 30, 60 and 144 steps a second and must end in the same cells.
struct HayBlocksRates : HayBlocksTest, ::testing::WithParamInterface<int> {
    void SetUp() override {
        HayBlocksTest::SetUp();
        dt = 1.f / static_cast<float>(GetParam());
    }
};

TEST_P(HayBlocksRates, BlocksFallToTheBottomRowOrOntoBlocksAtWholeHeights) {
    auto* single = Drop("Single", 0, 4);
    StepFor(0.05f);
    EXPECT_TRUE(single->IsMovable);
    Settle();
    EXPECT_EQ(Pos(single), (engine::Vec3{0, -5, 0})) << "rests in the bottom row";
    // The bar covers x from -1 to 1 and so meets the single at x = 0. One supported cell is enough
    // to stop the whole block.
    auto* bar = Drop("Bar", -1, 5);
    Settle();
    EXPECT_EQ(Pos(bar), (engine::Vec3{-1, -4, 0})) << "rests on the single at a whole y";
    auto* ell = Drop("Ell", -2, 2);
    Settle();
    EXPECT_EQ(Pos(ell), (engine::Vec3{-2, -3, 0}));
    EXPECT_EQ(grid->OccupiedCells(), 1 + 3 + 4);
    // The boxes know their cells: the single's is (10, 0) in grid indices.
    EXPECT_EQ(single->boxes[0]->GetRow(), 10);
    EXPECT_EQ(single->boxes[0]->GetCol(), 0);
}

TEST_P(HayBlocksRates, PickingATowersBottomCarriesItAndThePickedBlockFallsFirst) {
    auto* square = Drop("Square", 0, -5);
    Settle();
    auto* top = Drop("Single", 1, 3);
    Settle();
    ASSERT_EQ(Pos(top), (engine::Vec3{1, -3, 0}));
    // Lift the square up and over to the left: the single rides along, then both fall on their own.
    Move(square, {0.5f, -4.5f, 0}, {-5.5f, 0.5f, 0});
    EXPECT_TRUE(square->IsMovable);
    EXPECT_TRUE(top->IsMovable);
    ASSERT_EQ(grid->stackBlocks.size(), 2u);
    EXPECT_EQ(grid->stackBlocks.back().get(), square) << "the picked block is last in the stack";
    Settle();
    EXPECT_EQ(Pos(square), (engine::Vec3{-6, -5, 0}));
    EXPECT_EQ(Pos(top), (engine::Vec3{-5, -3, 0}));
    // Four cells for the square and one for the single. A higher count would mean that places they
    // left were still marked.
    EXPECT_EQ(grid->OccupiedCells(), 5) << "the old cells were emptied";
}

TEST_P(HayBlocksRates, AMoveOntoAnotherBlockOrOutOfTheFieldGoesBack) {
    auto* left = Drop("Bar", -6, -5);
    auto* right = Drop("Square", 2, -5);
    Settle();
    int refused = 0;
    grid->onInCorrectPlacementEvent.AddListener([&] { ++refused; });
    // Moves the square 8 to the left, to origin (-6, -5), where the bar already lies. No settling
    // follows: a refused block has to be back in place as soon as the finger lifts.
    Move(right, {2.5f, -4.5f, 0}, {-5.5f, -4.5f, 0}); // onto the bar
    EXPECT_EQ(Pos(right), (engine::Vec3{2, -5, 0}));
    // This would put the origin at x = 9, past the right bound of 7.
    Move(right, {2.5f, -4.5f, 0}, {9.5f, 0.5f, 0}); // over the tray
    EXPECT_EQ(Pos(right), (engine::Vec3{2, -5, 0}));
    EXPECT_EQ(refused, 2);
    EXPECT_FALSE(right->IsMovable);
    EXPECT_EQ(Pos(left), (engine::Vec3{-6, -5, 0}));
    EXPECT_EQ(grid->OccupiedCells(), 7) << "a refused move keeps every cell";
    // A refusal must leave the block usable, so a valid move of 2 to the right still works and
    // again holds seven cells in total.
    Move(right, {2.5f, -4.5f, 0}, {4.5f, -4.5f, 0}); // a free place nearby
    Settle();
    EXPECT_EQ(Pos(right), (engine::Vec3{4, -5, 0}));
    EXPECT_EQ(grid->OccupiedCells(), 7);
}

TEST_P(HayBlocksRates, AFallingBlockCannotBePickedUp) {
    auto* b = Drop("Single", 3, 5);
    StepFor(0.1f);
    ASSERT_TRUE(b->IsMovable);
    auto* input = b->GetComponent<BlockInputHandler>();
    auto e = At(Pos(b) + engine::Vec3{0.5f, 0.5f, 0});
    // The press is ignored because the block is still falling. The release after it must be
    // harmless as well, or the block could be dropped a second time.
    input->OnPointerDown(e);
    EXPECT_FALSE(input->IsDragging);
    input->OnPointerUp(e);
    Settle();
    EXPECT_EQ(Pos(b), (engine::Vec3{3, -5, 0}));
    EXPECT_EQ(grid->OccupiedCells(), 1) << "one fall, one landing";
}

// Each TEST_P above runs once per rate; the plain TEST_F cases use the default frame only.
INSTANTIATE_TEST_SUITE_P(StepsPerSecond, HayBlocksRates, ::testing::Values(30, 60, 144));

TEST_F(HayBlocksTest, TrayItemsMakeNumberedBlocksThatDropOrShakeAway) {
    auto items = TrayItems();
    ASSERT_EQ(items.size(), Shapes().size());
    auto* item = items[0];
    int refused = 0;
    grid->onInCorrectPlacementEvent.AddListener([&] { ++refused; });
    // Three presses at x = -4, -2 and 0 keep the blocks apart. Their names end in _0, _1 and _2,
    // so the number goes up with each block made.
    for (int i = 0; i < 3; ++i) {
        auto down = At({-4.f + 2 * i, 2, 0});
        item->OnPointerDown(down);
        ASSERT_TRUE(item->InstantiatedObject);
        EXPECT_EQ(item->InstantiatedObject->name.substr(item->InstantiatedObject->name.size() - 2), "_" + std::to_string(i));
        item->OnPointerUp(down);
        EXPECT_FALSE(item->InstantiatedObject) << "cleared on release";
        EXPECT_FALSE(item->_isDragging);
    }
    Settle();
    EXPECT_EQ(grid->OccupiedCells(), 3);
    // Released over the tray: refused once, shaken for half a second, then gone.
    auto down = At({9, 2, 0});
    item->OnPointerDown(down);
    // The item clears its own reference on release, so the test keeps one to watch the block shake
    // and vanish.
    engine::Ref<engine::GameObject> refusedBlock = item->InstantiatedObject;
    item->OnPointerUp(down);
    item->OnDrop(down); // the same release reaches the item under the finger: its own
    EXPECT_EQ(refused, 1);
    // At 0.3 s the shake is still running; by 0.7 s the block must be gone.
    StepFor(0.3f);
    EXPECT_TRUE(refusedBlock);
    StepFor(0.4f);
    EXPECT_FALSE(refusedBlock);
}

TEST_F(HayBlocksTest, AReleaseOverAnotherTrayItemLeavesPlacedBlocksAndCellsAlone) {
    auto items = TrayItems();
    auto* a = items[0];
    auto* b = items[2];
    auto pressA = At({0, 0, 0});
    a->OnPointerDown(pressA);
    a->OnPointerUp(pressA);
    Settle();
    ASSERT_EQ(grid->_generatedBlocks.size(), 1u);
    // Item a made this block earlier. If a still held on to it, the drop event below could act on
    // a block that already lies in the grid.
    engine::Ref<BlockMovementController> placed = grid->_generatedBlocks[0];
    // A new block from b, dragged off the field and let go over a: the release runs b's up and a's drop.
    auto pressB = At({-6, 2, 0});
    b->OnPointerDown(pressB);
    auto over = At({9, 4, 0});
    b->OnDrag(over);
    b->OnPointerUp(over);
    a->OnDrop(over);
    StepFor(1.f);
    ASSERT_TRUE(placed);
    EXPECT_TRUE(placed->gameObject()->activeSelf());
    EXPECT_EQ(Pos(placed.get()), (engine::Vec3{0, -5, 0}));
    EXPECT_EQ(grid->OccupiedCells(), 1);
    // Counting cells is not enough here: the cell must still point to the same box, not to a
    // leftover of the refused block.
    EXPECT_EQ(grid->GetTheGridElement(grid->OffsetXIndex(0), grid->OffsetYIndex(-5)), placed->boxes[0]->gameObject());
}

TEST_F(HayBlocksTest, TheBinClearsTheFieldAndNewBlocksFallToTheBottomAgain) {
    auto* a = Drop("Square", 0, -5);
    Drop("Tee", -1, 2);
    Settle();
    engine::Ref<BlockMovementController> cleared(a);
    grid->deleteButton->onClick.Invoke();
    // The block's removal is checked after one step, not straight after the press.
    engine->Step(dt);
    EXPECT_EQ(grid->OccupiedCells(), 0);
    EXPECT_TRUE(grid->stackBlocks.empty());
    EXPECT_FALSE(cleared) << "cleared blocks are removed, not kept hidden";
    auto* again = Drop("Single", 0, 3);
    Settle();
    // Falling through to the bottom row proves that the cells were emptied; a stale entry from the
    // square would have stopped it higher up.
    EXPECT_EQ(Pos(again), (engine::Vec3{0, -5, 0}));
}

TEST_F(HayBlocksTest, TheSecondHintWaitsForTheFirstLandingAndShowsOnce) {
    EXPECT_TRUE(grid->_toPlayTutorial);
    Drop("Single", 0, 2);
    EXPECT_TRUE(grid->_toPlayTutorial) << "not before it lands";
    Settle();
    EXPECT_FALSE(grid->_toPlayTutorial);
    // The second hint has been given its starting point, which shows that the landing set it up
    // and did not merely clear the flag.
    EXPECT_TRUE(grid->_tutorialHand2.fromPositionTransform);
    Drop("Single", 3, 2);
    Settle();
    EXPECT_FALSE(grid->_toPlayTutorial);
}

} // namespace
