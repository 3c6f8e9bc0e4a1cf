/*
 * Checks generated maze routes for shape and repeatability, and the reduction of a route to world
 * points. The waypoint test fills a Maze by hand, so it does not depend on the generator.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "engine/core/MazeGenerator.h"

using namespace engine;

namespace {

TEST(MazeGenerator, TheRouteRunsFromStartToEndByNeighboursWithoutRevisiting) {
    for (uint32_t seed : {1u, 7u, 42u, 1234u}) {
        SCOPED_TRACE(seed);
        Maze m = GenerateMaze(6, 4, {0, 3}, {5, 0}, seed, 12);
        ASSERT_GE(m.path.size(), 12u);
        EXPECT_EQ(m.path.front(), (MazeCell{0, 3}));
        EXPECT_EQ(m.path.back(), (MazeCell{5, 0}));
        std::set<std::pair<int, int>> seen;
        for (size_t i = 0; i < m.path.size(); ++i) {
            const MazeCell c = m.path[i];
            EXPECT_TRUE(c.x >= 0 && c.x < 6 && c.y >= 0 && c.y < 4);
            EXPECT_TRUE(seen.insert({c.x, c.y}).second) << "cell visited twice";
            // A summed x and y distance of 1 rules out diagonal steps and standing still.
            if (i > 0) EXPECT_EQ(std::abs(c.x - m.path[i - 1].x) + std::abs(c.y - m.path[i - 1].y), 1);
        }
    }
}

TEST(MazeGenerator, TheSameSeedGivesTheSameMazeAndAnotherSeedUsuallyAnother) {
    Maze a = GenerateMaze(6, 4, {0, 0}, {5, 3}, 9), b = GenerateMaze(6, 4, {0, 0}, {5, 3}, 9);
    EXPECT_EQ(a.path, b.path);
    int differ = 0;
    // Two seeds may share a route, so only half of the ten must differ.
    for (uint32_t s = 10; s < 20; ++s) differ += GenerateMaze(6, 4, {0, 0}, {5, 3}, s).path != a.path;
    EXPECT_GE(differ, 5);
}

TEST(MazeGenerator, WaypointsKeepTheEndsAndEveryTurnOnly) {
    Maze m;
    m.columns = 3, m.rows = 3;
    m.path = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}};
    // Cells (1, 0) and (2, 1) lie on straight runs and drop out. Cell (2, 0) maps to -1 + 2 * 2 =
    // 3 and -1.
    auto w = m.Waypoints({-1, -1}, 2);
    ASSERT_EQ(w.size(), 4u);
    EXPECT_EQ(w[0], (Vec3{-1, -1, 0}));
    EXPECT_EQ(w[1], (Vec3{3, -1, 0}));
    EXPECT_EQ(w[2], (Vec3{3, 3, 0}));
    EXPECT_EQ(w[3], (Vec3{1, 3, 0}));
}

TEST(MazeGenerator, ABadGridOrCellGivesNoRoute) {
    EXPECT_TRUE(GenerateMaze(0, 4, {0, 0}, {0, 0}, 1).path.empty());
    EXPECT_TRUE(GenerateMaze(4, 4, {0, 0}, {4, 0}, 1).path.empty());
    // Start and end may coincide: the route is then that single cell.
    EXPECT_EQ(GenerateMaze(1, 1, {0, 0}, {0, 0}, 1).path.size(), 1u);
}

} // namespace
