#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace HayBlocksGame {

// "HayBlocks": straw blocks of five shapes dragged from a tray onto a field, where they fall and stack.
inline constexpr const char* kTemplate = "HayBlocks";
inline constexpr const char* kTrayItemTemplate = "HayBlocksTrayItem";

// The shapes, as the cells of each block (whole-number offsets from its lower-left cell).
struct HayShape {
    std::string name;
    std::vector<engine::Vec2> cells;
};
const std::vector<HayShape>& Shapes();
// The template name of a shape's block ("HayBlock_" + its name).
std::string BlockTemplate(const HayShape& shape);

void RegisterHayBlocks();

} // namespace HayBlocksGame
