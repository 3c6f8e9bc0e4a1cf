#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace RyxBase::GameTemplates::PathTracingGame::Scripts::PathSmoothing {

// A Catmull-Rom line through the points, (n + 2) * smooth samples for n points, from a little after the
// first point to the last one. A stroke that ends where it began is smoothed as a loop.
std::vector<engine::Vec3> GetSmoothPoints(const std::vector<engine::Vec3>& points, int smooth);

} // namespace RyxBase::GameTemplates::PathTracingGame::Scripts::PathSmoothing
