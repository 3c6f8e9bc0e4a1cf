/*
 * Calls the registration function of each game family in turn; a new family needs its header and
 * its call added here.
 */
#include "Tinyvale/Games/AllGames.h"

#include "Tinyvale/Games/BalloonAndPopItGames.h"
#include "Tinyvale/Games/ColoringAndDrawingGames.h"
#include "Tinyvale/Games/GestureTemplateGames.h"
#include "Tinyvale/Games/PhysicsToyGames.h"

namespace Tinyvale::Games {

// A family a line.
void RegisterAllGames() {
    RegisterColoringAndDrawingGames();
    RegisterBalloonAndPopItGames();
    RegisterGestureTemplateGames();
    RegisterPhysicsToyGames();
}

} // namespace Tinyvale::Games
