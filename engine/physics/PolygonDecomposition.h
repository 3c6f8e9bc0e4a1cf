#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine::polygon {

// Twice-free signed area: positive for counter-clockwise outlines.
float SignedArea(const std::vector<Vec2>& points);
bool IsConvex(const std::vector<Vec2>& points);
// Drops repeated points (closer than `weld`) and points on a straight line between their neighbours.
std::vector<Vec2> Clean(const std::vector<Vec2>& points, float weld = 1e-4f);
// Ear-clipping triangulation of a simple outline (either winding); triangles come out counter-clockwise.
std::vector<std::vector<Vec2>> Triangulate(const std::vector<Vec2>& points);
// Splits a simple outline into convex counter-clockwise pieces of at most `maxVertices` corners
// (triangulates, then merges neighbours while the union stays convex and small enough).
std::vector<std::vector<Vec2>> DecomposeConvex(const std::vector<Vec2>& points, int maxVertices = 8);

} // namespace engine::polygon
