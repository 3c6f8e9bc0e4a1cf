#include "Tinyvale/Games/BalloonAndPopItGames.h"

#include "Tinyvale/Games/Balloons/RisingBalloons/RisingBalloonsGame.h"
#include "Tinyvale/Games/PopIt/Common/PopItToys.h"

namespace Tinyvale::Games {

void RegisterBalloonAndPopItGames() {
    RisingBalloons::RegisterRisingBalloons();
    PopItGames::Common::Scripts::RegisterPopItToys();
}

} // namespace Tinyvale::Games
