#pragma once

namespace Tinyvale::Games {

// Registers the templates of the colouring, drawing, tracing and fireworks games so the game screen can
// open them by name.
void RegisterColoringAndDrawingGames();

} // namespace Tinyvale::Games
