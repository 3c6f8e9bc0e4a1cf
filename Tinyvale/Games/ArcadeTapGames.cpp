/*
 * Registers the bug smash, whack-a-mole and shooting games by calling each one's own registration
 * function, in that order.
 */
#include "Tinyvale/Games/ArcadeTapGames.h"

#include "Tinyvale/Games/ShootingGames/ShootingGame.h"
#include "Tinyvale/Games/WhackAMole/WhackAMoleGame.h"
#include "Tinyvale/Games/_1_BugSmash/BugSmashGame.h"

namespace Tinyvale::Games {

void RegisterArcadeTapGames() {
    _1_BugSmash::RegisterBugSmash();
    WhackAMole::RegisterWhackAMoleGames();
    ShootingGames::RegisterShootingGame();
}

} // namespace Tinyvale::Games
