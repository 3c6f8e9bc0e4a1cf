#include "Tinyvale/Games/BalloonAndPopItGames.h"

#include "Tinyvale/Games/Balloons/RisingBalloons/RisingBalloonsGame.h"

namespace Tinyvale::Games {

void RegisterBalloonAndPopItGames() {
    RisingBalloons::RegisterRisingBalloons();
}

} // namespace Tinyvale::Games
