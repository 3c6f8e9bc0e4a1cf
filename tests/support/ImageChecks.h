#pragma once
#include "engine/assets/Image.h"

#include <cstdint>
#include <vector>

namespace testing_support {

// Pixels that are clearly visible (alpha > 200) and clearly coloured, not grey.
int ColourfulPixels(const engine::Image& img);
// Pixels within tolerance of rgb (0xRRGGBB) per channel with at least minAlpha.
int PixelsNear(const engine::Image& img, uint32_t rgb, int tolerance, int minAlpha = 200);

// A small PNG file whose header declares a w x h picture (its pixel data is that of one pixel), as
// a hostile server would send to make a reader decode gigabytes.
std::vector<uint8_t> PngDeclaring(uint32_t w, uint32_t h);

} // namespace testing_support
