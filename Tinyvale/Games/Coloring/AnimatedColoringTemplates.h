#pragma once

namespace Tinyvale::Games::Coloring {

inline constexpr const char* kAnimatedColoring = "AnimatedColoring";
// The characters, in order; each template is "AnimatedColoring_<name>".
inline constexpr const char* kCharacterNames[] = {"Fish", "Bird", "Dinosaur", "Car"};
inline constexpr int kTapAnimations = 3;

void RegisterAnimatedColoring();

} // namespace Tinyvale::Games::Coloring
