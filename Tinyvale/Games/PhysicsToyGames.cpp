#include "Tinyvale/Games/PhysicsToyGames.h"

#include "Tinyvale/Games/PhysicsToys/PhysicsToysGame.h"

namespace Tinyvale::Games {

void RegisterPhysicsToyGames() {
    ::PhysicsToys::RegisterPhysicsToys();
}

} // namespace Tinyvale::Games
