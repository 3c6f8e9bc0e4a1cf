/*
 * Gathers the registration of several games behind one call, running each game's own register
 * function in turn.
 */
#include "Tinyvale/Games/PhysicsToyGames.h"

#include "Tinyvale/Games/AntiGravity/AntiGravityGames.h"
#include "Tinyvale/Games/DolphinJump/DolphinJumpGame.h"
#include "Tinyvale/Games/PhysicsToys/PhysicsToysGame.h"
#include "Tinyvale/Games/PinataGame/PinataGame.h"
#include "Tinyvale/Games/SlideAndDrop/SlideAndDropGame.h"

namespace Tinyvale::Games {

// The leading :: makes lookup start at the global namespace, whatever Tinyvale::Games itself
// contains.
void RegisterPhysicsToyGames() {
    ::PhysicsToys::RegisterPhysicsToys();
    ::PinataGame::RegisterPinata();
    ::DolphinJump::RegisterDolphinJump();
    ::AntiGravity::RegisterAntiGravityGames();
    ::SlideAndDrop::RegisterSlideAndDrop();
}

} // namespace Tinyvale::Games
