#pragma once

namespace Tinyvale::Games::MainColoring::PaintColoring {

// The paint colouring game, its stroke and its drip.
void RegisterPaintColoring();

} // namespace Tinyvale::Games::MainColoring::PaintColoring
