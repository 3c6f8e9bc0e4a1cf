#pragma once

namespace ColoringGames::Common::Scripts {

// The book with its strip of every monster; the same book with next and previous arrows instead.
inline constexpr const char* kMonsterColoringGame = "MonsterColoring";
inline constexpr const char* kMonsterColoringArrowsGame = "MonsterColoringArrows";

// The 29 monsters ("Monster1_New" ...) built from parts, listed in the catalogue, and the colouring game.
void RegisterMonsterColoring();

} // namespace ColoringGames::Common::Scripts
