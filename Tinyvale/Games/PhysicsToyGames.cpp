#include "Tinyvale/Games/PhysicsToyGames.h"

#include "Tinyvale/Games/PhysicsToys/PhysicsToysGame.h"
#include "Tinyvale/Games/PinataGame/PinataGame.h"

namespace Tinyvale::Games {

void RegisterPhysicsToyGames() {
    ::PhysicsToys::RegisterPhysicsToys();
    ::PinataGame::RegisterPinata();
}

} // namespace Tinyvale::Games
