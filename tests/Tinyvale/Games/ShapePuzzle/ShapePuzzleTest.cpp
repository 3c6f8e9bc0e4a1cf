/*
 * Plays the shelf puzzle through simulated touches: shapes are dragged onto outlines of the same
 * type name, and a full shelf gives way to a pop-it toy whose popping leads to the next puzzle.
 * The fixture builds the series from its template and runs it until the first shapes have grown
 * in, so each test starts with a shelf that can be played. Helpers look shapes and outlines up
 * again through the current puzzle at each call, because the series moves from one puzzle to
 * another. State is read right after a drop or after a timed run, depending on whether the
 * animation or its result is under test.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Tinyvale/Games/PopIt/Common/PopHandler.h"
#include "Tinyvale/Games/PopIt/Common/PopItToyHandler.h"
#include "Tinyvale/Games/ShapePuzzle/ShapePuzzleGame.h"
#include "Tinyvale/Games/ShapePuzzle/Scripts/ShadowMatchShelfGameManager.h"
#include "Tinyvale/Games/ShapePuzzle/Scripts/ShadowMatchShelfObjectsScript.h"
#include "Tinyvale/Games/ShapePuzzle/Scripts/ShapePuzzleManager.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "support/FrameworkFixture.h"

namespace {

using ShapePuzzle::ShadowMatchShelfGameManager;
using ShapePuzzle::ShadowMatchShelfObjectsScript;
using ShapePuzzle::ShapePuzzleManager;

struct ShapePuzzleTest : frameworktest::FrameworkFixture {
    ShapePuzzleManager* series = nullptr;
    void SetUp() override {
        FrameworkFixture::SetUp();
        ShapePuzzle::RegisterShapePuzzleGames();
        auto* root = engine::Instantiate(ShapePuzzle::kShapePuzzlesTemplate);
        ASSERT_NE(root, nullptr);
        series = root->GetComponent<ShapePuzzleManager>();
        ASSERT_NE(series, nullptr);
        series->StartGame();
        Run(3.f); // slide in, make the shapes, grow them in
    }
    // A caller may pass a coarser step for long waits; the default is one test frame.
    void Run(float s, float step = apptest::kFrame) { engine->RunFor(s, step); }
    ShadowMatchShelfGameManager* Puzzle() { return series->GetCurrentPuzzle(); }
    // At returns null for a spawn point without a child, so a test can assert on an empty slot
    // before using it.
    ShadowMatchShelfObjectsScript* At(engine::Transform* row, int i) {
        auto* point = row->GetChild(i);
        return point->childCount() ? point->GetChild(0)->gameObject()->GetComponent<ShadowMatchShelfObjectsScript>() : nullptr;
    }
    ShadowMatchShelfObjectsScript* Shape(int i) { return At(Puzzle()->objectsSpawnPointParent.get(), i); }
    ShadowMatchShelfObjectsScript* Outline(int i) { return At(Puzzle()->outlinesSpawnPointParent.get(), i); }
    // The match is by type name, not by index, since the shapes are shuffled. All four outlines
    // must exist, as each one examined is dereferenced.
    ShadowMatchShelfObjectsScript* OutlineOf(const ShadowMatchShelfObjectsScript& shape) {
        for (int i = 0; i < 4; ++i)
            if (Outline(i)->GetItemTypeName() == shape.GetItemTypeName()) return Outline(i);
        return nullptr;
    }
    // Both positions are read before the drag begins. The run afterwards gives the snap time to
    // finish before the next drop or check.
    void DropOnItsOutline(int i) {
        auto* s = Shape(i);
        Drag(s->transform()->position(), OutlineOf(*s)->transform()->position());
        Run(0.2f);
    }
    void FillShelf() {
        for (int i = 0; i < 4; ++i) DropOnItsOutline(i);
    }
    // Bubbles that are already popped are skipped, so only the remaining ones get a press and
    // release.
    void PopEverything() {
        for (auto* pop : Puzzle()->PopItObject->GetComponentsInChildren<PopItGames::Common::Scripts::PopHandler>())
            if (!pop->_isPopped) {
                Press(pop->transform()->position());
                Release(pop->transform()->position());
            }
    }
    // The name test is a substring match on root objects, each adding 0 or 1, so callers compare
    // two counts instead of relying on an absolute one.
    int Stars() {
        int n = 0;
        for (auto* go : engine::SceneManager::GetActiveScene().GetRootGameObjects())
            n += go->name.find("Star") != std::string::npos;
        return n;
    }
};

TEST_F(ShapePuzzleTest, ShapesAreShuffledAlongTheirRowAndOutlinesKeepTheListOrder) {
    auto* puzzle = Puzzle();
    ASSERT_NE(puzzle, nullptr);
    EXPECT_EQ(puzzle->totalCheckCounter(), 4);
    std::set<std::string> shapes, outlines;
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(Shape(i), nullptr);
        EXPECT_TRUE(Shape(i)->draggable());
        EXPECT_FALSE(Outline(i)->draggable());
        // Outline i must carry the tag of list entry i with "Object_" in front, which proves the
        // outlines were not shuffled.
        EXPECT_EQ(Outline(i)->GetItemTypeName(), std::string("Object_") + puzzle->_shelfObjectDataList[static_cast<size_t>(i)].tag);
        EXPECT_NEAR(Shape(i)->transform()->localScale().x, puzzle->objectScaleOnSpawn, 1e-3f);
        shapes.insert(Shape(i)->GetItemTypeName());
        outlines.insert(Outline(i)->GetItemTypeName());
    }
    // Sets ignore order, so this holds for whatever shuffle was drawn: the shapes and the outlines
    // must carry the same names.
    EXPECT_EQ(shapes, outlines);
    EXPECT_FALSE(puzzle->PopItObject->gameObject()->activeSelf());
}

TEST_F(ShapePuzzleTest, AWrongDropShakesTheShapeHomeAndMovesNothingElse) {
    auto* shape = Shape(0);
    ShadowMatchShelfObjectsScript* wrong = nullptr;
    for (int i = 0; i < 4 && !wrong; ++i)
        if (Outline(i)->GetItemTypeName() != shape->GetItemTypeName()) wrong = Outline(i);
    engine::Vec3 others[3];
    // The other three positions are saved before the drag; shape i goes to slot i - 1 because
    // shape 0 is the one being moved.
    for (int i = 1; i < 4; ++i) others[i - 1] = Shape(i)->transform()->position();
    Drag(shape->transform()->position(), wrong->transform()->position());
    EXPECT_FALSE(shape->isFilled());
    EXPECT_FALSE(wrong->isFilled());
    EXPECT_FALSE(shape->draggable()); // shaking
    Run(1.f);
    EXPECT_TRUE(shape->draggable());
    EXPECT_NEAR(shape->transform()->localPosition().x, 0, 1e-3f);
    EXPECT_NEAR(shape->transform()->localPosition().y, 0, 1e-3f);
    EXPECT_NEAR(shape->transform()->localScale().x, shape->initialScale().x, 1e-3f);
    for (int i = 1; i < 4; ++i) EXPECT_NEAR(Shape(i)->transform()->position().x, others[i - 1].x, 1e-4f);
    EXPECT_EQ(Puzzle()->currentCheckCounter(), 0);
    // A tap without a drag is a wrong drop too.
    Press(shape->transform()->position());
    Release(shape->transform()->position());
    EXPECT_FALSE(shape->isFilled());
    EXPECT_FALSE(shape->draggable());
}

TEST_F(ShapePuzzleTest, ARightDropSnapsInAndAFilledOutlineTakesNoSecondShape) {
    auto* shape = Shape(0);
    auto* outline = OutlineOf(*shape);
    DropOnItsOutline(0);
    EXPECT_TRUE(shape->isFilled());
    EXPECT_TRUE(outline->isFilled());
    EXPECT_FALSE(shape->draggable());
    EXPECT_NEAR(shape->transform()->position().x, outline->transform()->position().x, 1e-3f);
    EXPECT_EQ(shape->sortingOrder(), ShadowMatchShelfGameManager::frontObjectSortOrder);
    EXPECT_EQ(Puzzle()->currentCheckCounter(), 1);
    // A second shape of the same name let go on the filled outline finds no target.
    auto* twin = engine::Instantiate(ShapePuzzle::kShelfObjectTemplate)->GetComponent<ShadowMatchShelfObjectsScript>();
    // The twin is given the first shape's type name, so a name mismatch cannot be the cause of the
    // null result below; the outline being filled is.
    twin->InitializePop(Puzzle()->_shelfObjectDataList[0], 7, true, {1, 1, 1}, shape->GetItemTypeName());
    twin->transform()->SetPosition(outline->transform()->position());
    Run(0.05f);
    EXPECT_EQ(twin->GetInteractableObject(shape->GetItemTypeName()), nullptr);
    EXPECT_FALSE(twin->isFilled());
}

TEST_F(ShapePuzzleTest, AFullShelfGivesWayToThePopItAtOnceWithStars) {
    for (int i = 0; i < 3; ++i) DropOnItsOutline(i);
    EXPECT_FALSE(Puzzle()->PopItObject->gameObject()->activeSelf());
    // Taken after the third drop, so stars already in the scene are not credited to the last one.
    const int before = Stars();
    auto* s = Shape(3);
    // The last drop is written out because DropOnItsOutline runs for 0.2 seconds, while the change
    // must be visible after 0.05.
    Drag(s->transform()->position(), OutlineOf(*s)->transform()->position());
    Run(0.05f);
    EXPECT_TRUE(Puzzle()->PopItObject->gameObject()->activeSelf());
    EXPECT_FALSE(Puzzle()->_shadowMatchBg->gameObject()->activeSelf());
    EXPECT_FALSE(Puzzle()->outlinesSpawnPointParent->gameObject()->activeSelf());
    EXPECT_FALSE(Puzzle()->objectsSpawnPointParent->gameObject()->activeSelf());
    EXPECT_GE(Stars(), before + 10);
}

TEST_F(ShapePuzzleTest, TheForcedHintComesOnlyInTheFirstPuzzleAndNoPuzzleRepeatsBeforeAllHaveCome) {
    // Seeded with the opening puzzle. Each later insert must report a new element, so the opening
    // and two rounds give three different indices.
    std::set<int> seen{series->currentPuzzleIndex()};
    EXPECT_TRUE(series->isFirstOpen);
    FillShelf();
    EXPECT_FALSE(series->isFirstOpen);
    for (int round = 1; round < 3; ++round) {
        PopEverything();
        EXPECT_EQ(series->puzzlesCompleted(), round);
        EXPECT_TRUE(app->IsTouchEnabled()); // the blocking panel is up until the next shapes are in
        // The waits add up to 4.75 seconds, run as 95 steps of 0.05. The next shelf can be filled
        // only once its shapes are in and the panel is down.
        Run(1.25f + 1.f + 1.f + 1.5f, 0.05f);
        ASSERT_NE(Puzzle(), nullptr);
        EXPECT_FALSE(app->IsTouchEnabled());
        EXPECT_TRUE(seen.insert(series->currentPuzzleIndex()).second);
        FillShelf();
        EXPECT_FALSE(series->isFirstOpen);
    }
    EXPECT_EQ(seen.size(), 3u);
}

} // namespace
