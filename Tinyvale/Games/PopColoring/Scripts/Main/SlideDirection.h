/*
 * Gives the direction in which pictures travel across the screen.
 */
#pragma once

namespace Tinyvale::Games::PopColoring::Scripts::Main {

enum class SlideDirection { None = 0, Left = 1, Right = 2 };

} // namespace Tinyvale::Games::PopColoring::Scripts::Main
