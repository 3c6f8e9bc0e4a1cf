#pragma once

namespace Tinyvale::Fireworks {

// "FireworksFountain": fingers on launchers fire coloured fountains, several at once.
inline constexpr const char* kFountainGame = "FireworksFountain";
// "FireworksNinja": swiped rockets burst and tint the finger's sparkles.
inline constexpr const char* kNinjaGame = "FireworksNinja";
// "FireworksDrawing": drawing blooms a firework every 2 units.
inline constexpr const char* kDrawingGame = "FireworksDrawing";

// The pooled firework of the drawing game.
inline constexpr const char* kDrawingFirework = "Fireworks_DrawingFirework";

// The three fireworks games and the firework toys.
void RegisterFireworksGames();

} // namespace Tinyvale::Fireworks
