#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"

namespace engine::ui {

// The part of the unit square a fill shows, as triangles (points 0..1 across the rect).
struct FillShape {
    std::vector<Vec2> points;
    std::vector<uint32_t> indices;
};

FillShape BuildFill(Image::FillMethod method, int origin, bool clockwise, float amount);
// The same into `out` (cleared first), whose lists keep their room: a filled image drawn every frame
// allocates nothing.
void BuildFill(Image::FillMethod method, int origin, bool clockwise, float amount, FillShape& out);

} // namespace engine::ui
