/*
 * Serves glow colours by clamped index from one fixed table, and builds the rainbow from the first
 * eight entries of that table.
 */
#include "Tinyvale/Games/GlowColoring/ColorProvider.h"

#include <algorithm>

namespace Tinyvale::GlowColoring {
namespace {
const engine::Color kColors[ColorProvider::kCount] = {
    {1, 0, 0, 1},     {0, 0.618f, 1, 1},        {1, 0, 0.51f, 1},   {0.955f, 1, 0, 1}, {1, 0.239f, 0, 1},
    {0.209f, 1, 0, 1}, {0, 0.9521215f, 1, 1}, {0.583f, 0, 1, 1}, {1, 0, 0.225f, 1},
};
} // namespace

engine::Color ColorProvider::GetColor(int value) { return kColors[std::clamp(value, 0, kCount - 1)]; }

const std::vector<engine::LineColorKey>& ColorProvider::GetRainbowColor() {
    // Built on the first call and shared afterwards, with keys at 0, 0.125 and so on up to 0.875.
    static const std::vector<engine::LineColorKey> rainbow = [] {
        std::vector<engine::LineColorKey> keys;
        for (int i = 0; i < 8; ++i) keys.push_back({0.125f * float(i), kColors[i]});
        return keys;
    }();
    return rainbow;
}

// Alpha counts too, so opaque black (sum 1) is an ordinary colour.
bool IsRainbowMarker(engine::Color c) { return c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a < 1e-10f; }

} // namespace Tinyvale::GlowColoring
