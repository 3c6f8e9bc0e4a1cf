#pragma once

namespace Tinyvale::MainColoring {

inline constexpr const char* kMainColoringGame = "MainColoring";
inline constexpr const char* kMainTrail = "MainTrail";

// The main trail colouring game and its trail.
void RegisterMainTrailColoring();

} // namespace Tinyvale::MainColoring
