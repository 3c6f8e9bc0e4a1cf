#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct MazeCell {
    int x = 0, y = 0;  // column from the left, row from the bottom
    bool operator==(const MazeCell&) const = default;
};

// A maze on a grid of cells: the route from the start cell to the end cell through a randomly carved
// maze (a depth-first spanning tree, so the route turns and doubles back), each step to a side
// neighbour. The route is what a pop-it maze shows as bubble cells and what its walker follows.
struct Maze {
    int columns = 0, rows = 0;
    std::vector<MazeCell> path;  // start first, end last; empty when the grid or the cells are invalid

    // Cell centres in the plane: cell (0, 0) at `origin`, `cellSize` apart.
    Vec2 CellCentre(MazeCell c, Vec2 origin, float cellSize) const;
    // The walker's waypoints: the start, every cell where the route turns, and the end.
    std::vector<Vec3> Waypoints(Vec2 origin, float cellSize) const;
};

// Carves mazes from `seed` (and the seeds after it) until one's route holds at least `minLength`
// cells, trying at most `attempts` times; the longest route found wins when none is long enough.
Maze GenerateMaze(int columns, int rows, MazeCell start, MazeCell end, uint32_t seed, int minLength = 0,
                  int attempts = 16);

} // namespace engine
