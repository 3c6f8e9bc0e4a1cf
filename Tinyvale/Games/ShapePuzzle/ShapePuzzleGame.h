#pragma once
#include <string>
#include <vector>

namespace ShapePuzzle {

inline constexpr const char* kShadowMatchShelfTemplate = "ShadowMatchShelf";
inline constexpr const char* kShapePuzzlesTemplate = "ShapePuzzles";
inline constexpr const char* kShelfObjectTemplate = "ShapePuzzle_Object";

// The puzzle templates of a series, in list order.
std::vector<std::string> PuzzleTemplates(const std::string& series);

// The shape art, the shape template, the puzzles and the two series.
void RegisterShapePuzzleGames();

} // namespace ShapePuzzle
