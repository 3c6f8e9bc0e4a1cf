#pragma once

namespace Tinyvale::Games {

// The arcade tap games: bug smash, whack-a-mole, random direction and the cannon shooting game.
void RegisterArcadeTapGames();

} // namespace Tinyvale::Games
