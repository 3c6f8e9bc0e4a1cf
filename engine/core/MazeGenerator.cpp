/*
 * Carves a random spanning tree over the grid by depth-first backtracking, reads the single route
 * between two cells out of it, and thins that route to waypoints. GenerateMaze repeats the carve
 * with consecutive seeds and keeps the longest route, so the same arguments give the same maze
 * again.
 */
#include "engine/core/MazeGenerator.h"

#include <algorithm>
#include <random>

namespace engine {

namespace {

bool InGrid(int cols, int rows, MazeCell c) { return c.x >= 0 && c.y >= 0 && c.x < cols && c.y < rows; }

// One carve: depth-first from the start, then the tree's route to the end read back through parents.
std::vector<MazeCell> CarveRoute(int cols, int rows, MazeCell start, MazeCell end, std::mt19937& gen) {
    const size_t n = static_cast<size_t>(cols) * rows;
    auto index = [cols](MazeCell c) { return static_cast<size_t>(c.y) * cols + c.x; };
    // -2 marks a cell not yet carved, -1 the start, and other values are the index of the cell it
    // was carved from.
    std::vector<int> parent(n, -2);
    std::vector<MazeCell> stack{start};
    parent[index(start)] = -1;
    const MazeCell steps[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    while (!stack.empty()) {
        MazeCell c = stack.back();
        MazeCell options[4];
        int k = 0;
        for (MazeCell d : steps) {
            MazeCell nb{c.x + d.x, c.y + d.y};
            if (InGrid(cols, rows, nb) && parent[index(nb)] == -2) options[k++] = nb;
        }
        if (k == 0) {
            // Dead end: step back to the previous cell. The stack empties only once the whole grid
            // is carved, so the end cell has a parent chain.
            stack.pop_back();
            continue;
        }
        MazeCell next = options[std::uniform_int_distribution<int>(0, k - 1)(gen)];
        parent[index(next)] = static_cast<int>(index(c));
        stack.push_back(next);
    }
    std::vector<MazeCell> route;
    // Undoes the row-major index: with 5 columns, cell (2, 1) is 7, and 7 % 5 = 2, 7 / 5 = 1. The
    // start's -1 ends the walk.
    for (int i = static_cast<int>(index(end)); i >= 0; i = parent[static_cast<size_t>(i)])
        route.push_back({i % cols, i / cols});
    std::reverse(route.begin(), route.end());
    return route;
}

} // namespace

Vec2 Maze::CellCentre(MazeCell c, Vec2 origin, float cellSize) const {
    return {origin.x + c.x * cellSize, origin.y + c.y * cellSize};
}

std::vector<Vec3> Maze::Waypoints(Vec2 origin, float cellSize) const {
    std::vector<Vec3> points;
    for (size_t i = 0; i < path.size(); ++i) {
        bool turn = false;
        if (i > 0 && i + 1 < path.size()) {
            MazeCell a = path[i - 1], b = path[i], c = path[i + 1];
            // Compares the step in with the step out: (0,0), (1,0), (1,1) steps by (1,0) then
            // (0,1), a turn.
            turn = (b.x - a.x) != (c.x - b.x) || (b.y - a.y) != (c.y - b.y);
        }
        if (i == 0 || i + 1 == path.size() || turn) {
            Vec2 p = CellCentre(path[i], origin, cellSize);
            points.push_back({p.x, p.y, 0});
        }
    }
    return points;
}

Maze GenerateMaze(int columns, int rows, MazeCell start, MazeCell end, uint32_t seed, int minLength, int attempts) {
    Maze best;
    best.columns = columns, best.rows = rows;
    if (columns <= 0 || rows <= 0 || !InGrid(columns, rows, start) || !InGrid(columns, rows, end)) return best;
    for (int a = 0; a < std::max(1, attempts); ++a) {
        std::mt19937 gen(seed + static_cast<uint32_t>(a));
        auto route = CarveRoute(columns, rows, start, end, gen);
        // On equal lengths the earlier seed's route stays.
        if (route.size() > best.path.size()) best.path = std::move(route);
        if (static_cast<int>(best.path.size()) >= minLength) break;
    }
    return best;
}

} // namespace engine
