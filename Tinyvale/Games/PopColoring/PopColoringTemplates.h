#pragma once

namespace Tinyvale::Games::PopColoring {

inline constexpr const char* kPopColoring = "PopColoring";
inline constexpr const char* kBalloon = "PopColoring_Balloon";
inline constexpr const char* kSplash = "PopColoring_Splash";
// The pictures, in list order; each template is "PopColoring_Picture_<name>".
inline constexpr const char* kPictureNames[] = {"House", "Fish", "Flower", "Car", "Butterfly"};
inline constexpr float kPictureSize = 9.f; // world units, width and height of every picture

// Registers the art and every template of the game.
void RegisterPopColoring();

} // namespace Tinyvale::Games::PopColoring
