#include "Tinyvale/Games/BalloonAndPopItGames.h"

#include "Tinyvale/Games/Balloons/RisingBalloons/RisingBalloonsGame.h"
#include "Tinyvale/Games/PopIt/PopItToys/PopItToysGame.h"
#include "Tinyvale/Games/PoppingGames/PopTheBalloon/PopTheBalloonGames.h"

namespace Tinyvale::Games {

void RegisterBalloonAndPopItGames() {
    RisingBalloons::RegisterRisingBalloons();
    PopItGames::Common::Scripts::RegisterPopItToysGame();
    PoppingGames::PopTheBalloon::RegisterPopTheBalloonGames();
}

} // namespace Tinyvale::Games
