/*
 * Checks the maze game: counting popped cells, the timed sequence after the last pop and the order
 * in which mazes are handed out. Most steps call Pop on the cells directly, with one real press to
 * show that a popped cell ignores a second pop. The manager swaps its current puzzle as time runs,
 * so objects of the first maze are fetched before the swap.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Tinyvale/Games/PopIt/PopItMaze/PopItMaze.h"
#include "Tinyvale/Games/PopIt/PopItMaze/PopItMazeGame.h"
#include "engine/core/Transform.h"
#include "support/FrameworkFixture.h"

namespace {

struct PopItMazeTest : frameworktest::FrameworkFixture {
    PopitMazeManager* manager = nullptr;
    void SetUp() override {
        FrameworkFixture::SetUp();
        RegisterPopItMaze();
        auto* root = engine::Instantiate(kPopItMazeTemplate);
        ASSERT_NE(root, nullptr);
        manager = root->GetComponent<PopitMazeManager>();
        ASSERT_NE(manager, nullptr);
        Run(0.1f);
    }
    void Run(float s, float step = apptest::kFrame) { engine->RunFor(s, step); }
    // Looked up on each call, because the manager replaces the current puzzle.
    MovePlayer* Maze() { return manager->currentPuzzle()->GetComponent<MovePlayer>(); }
    void PopAll() {
        for (auto& cell : Maze()->pops()) cell->Pop();
    }
};

TEST_F(PopItMazeTest, TheCountIsTheMazesCellsAndAPoppedCellCountsOnce) {
    auto* maze = Maze();
    ASSERT_GE(maze->pops().size(), 14u);
    EXPECT_EQ(maze->totalPop, static_cast<int>(maze->pops().size()));
    auto* first = maze->pops()[0].get();
    first->Pop();
    Press(first->transform()->position());
    Release(first->transform()->position());
    EXPECT_EQ(maze->count, 1);
    // The bound i + 1 leaves the last cell standing. With 14 cells it pops 1 to 12, and cell 13 is
    // left to complete the maze.
    for (size_t i = 1; i + 1 < maze->pops().size(); ++i) maze->pops()[i]->Pop();
    EXPECT_FALSE(maze->isComplete);
    maze->pops().back()->Pop();
    EXPECT_TRUE(maze->isComplete);
}

TEST_F(PopItMazeTest, TheFruitGoesFiveSecondsAfterTheLastPopAndTheNextMazeThreeSecondsLater) {
    auto* first = manager->currentPuzzle();
    auto* fruit = Maze()->fruit.get();
    auto* walker = Maze()->animal->transform();
    engine::Vec3 start = walker->position();
    PopAll();
    // The runs add up to 4.9, 5.6, 7.8 and 8.1 seconds after the last pop. The first two enclose
    // the fruit's exit at five seconds, the last two the change of maze at eight.
    Run(4.9f, 0.05f);
    EXPECT_NE(walker->position().x, start.x); // on its way
    EXPECT_NEAR(fruit->transform()->localScale().x, 1.2f, 1e-3f);
    Run(0.7f, 0.05f);
    EXPECT_NEAR(fruit->transform()->localScale().x, 0, 1e-3f);
    Run(2.2f, 0.05f);
    EXPECT_EQ(manager->currentPuzzle(), first);
    Run(0.3f, 0.05f);
    EXPECT_NE(manager->currentPuzzle(), first);
}

TEST_F(PopItMazeTest, ThreeMazesComeOncePerPassAndNeverTwiceInARow) {
    std::vector<std::string> order;
    for (int i = 0; i < 9; ++i) {
        // The name is noted before advancing, so the first entry is the maze shown at the start.
        order.push_back(manager->currentPuzzle()->name);
        manager->ActivateNextPuzzleList();
        Run(0.05f);
    }
    for (int pass = 0; pass < 3; ++pass) {
        std::set<std::string> seen(order.begin() + pass * 3, order.begin() + pass * 3 + 3);
        EXPECT_EQ(seen.size(), 3u) << pass;
    }
    // Also covers the joins between passes, such as entries 2 and 3, which the sets above cannot
    // see.
    for (size_t i = 1; i < order.size(); ++i) EXPECT_NE(order[i], order[i - 1]);
}

} // namespace
