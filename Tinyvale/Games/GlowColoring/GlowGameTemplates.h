#pragma once

namespace Tinyvale::GlowColoring {

inline constexpr const char* kGlowColoringGame = "GlowColoring";
inline constexpr const char* kMirrorDrawingGame = "MirrorDrawing";
inline constexpr const char* kMandalaDrawingGame = "MandalaDrawing";
inline constexpr const char* kGlowTrail = "GlowTrail";
inline constexpr const char* kGlowTrailCopy = "GlowTrailCopy";

// The three glow drawing games and their trail objects, as object templates by name.
void RegisterGlowGames();

} // namespace Tinyvale::GlowColoring
