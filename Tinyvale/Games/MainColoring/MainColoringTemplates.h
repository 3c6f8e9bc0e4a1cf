#pragma once

namespace Tinyvale::Games::MainColoring {

inline constexpr const char* kPaintColoringGame = "PaintColoring";
inline constexpr const char* kPaintStroke = "PaintStroke";
inline constexpr const char* kPaintDrip = "PaintDrip";

// The paint and main colouring games and their strokes, as object templates by name.
void RegisterMainColoringGames();

} // namespace Tinyvale::Games::MainColoring
