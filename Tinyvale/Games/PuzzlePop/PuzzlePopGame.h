#pragma once

namespace Tinyvale::Games::PuzzlePop {

inline constexpr const char* kTemplate = "PuzzlePop";
// The game's templates: the game, its balloon, its puzzle and its piece.
void RegisterPuzzlePop();

} // namespace Tinyvale::Games::PuzzlePop
