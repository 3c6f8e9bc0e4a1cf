#include "Tinyvale/Games/PhysicsToyGames.h"

#include "Tinyvale/Games/AntiGravity/AntiGravityGames.h"
#include "Tinyvale/Games/DolphinJump/DolphinJumpGame.h"
#include "Tinyvale/Games/PhysicsToys/PhysicsToysGame.h"
#include "Tinyvale/Games/PinataGame/PinataGame.h"

namespace Tinyvale::Games {

void RegisterPhysicsToyGames() {
    ::PhysicsToys::RegisterPhysicsToys();
    ::PinataGame::RegisterPinata();
    ::DolphinJump::RegisterDolphinJump();
    ::AntiGravity::RegisterAntiGravityGames();
}

} // namespace Tinyvale::Games
