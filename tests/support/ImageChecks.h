#pragma once
#include "engine/assets/Image.h"

#include <cstdint>

namespace testing_support {

// Pixels that are clearly visible (alpha > 200) and clearly coloured, not grey.
int ColourfulPixels(const engine::Image& img);
// Pixels within tolerance of rgb (0xRRGGBB) per channel with at least minAlpha.
int PixelsNear(const engine::Image& img, uint32_t rgb, int tolerance, int minAlpha = 200);

} // namespace testing_support
