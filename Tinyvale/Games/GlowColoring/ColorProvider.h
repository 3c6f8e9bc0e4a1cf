#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/LineGeometry.h"

namespace Tinyvale::GlowColoring {

// The glow palette and the rainbow that the last palette toggle draws with.
struct ColorProvider {
    static constexpr int kCount = 9;
    // The index is clamped to the palette, so extra toggles take the last colour.
    static engine::Color GetColor(int value);
    // Colours 0..7 evenly from the head of a trail (0) towards its tail, opaque.
    static const std::vector<engine::LineColorKey>& GetRainbowColor();
};

// (0, 0, 0, 0) marks a rainbow stroke.
bool IsRainbowMarker(engine::Color c);

} // namespace Tinyvale::GlowColoring
