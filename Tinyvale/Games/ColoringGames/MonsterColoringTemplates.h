#pragma once

namespace ColoringGames::Common::Scripts {

inline constexpr const char* kMonsterColoringGame = "MonsterColoring";

// The 29 monsters ("Monster1_New" ...) built from parts, listed in the catalogue, and the colouring game.
void RegisterMonsterColoring();

} // namespace ColoringGames::Common::Scripts
