#include "Tinyvale/Games/BalloonAndPopItGames.h"

#include "Tinyvale/Games/Balloons/RisingBalloons/RisingBalloonsGame.h"
#include "Tinyvale/Games/BusyBoard/BusyBoardTemplate.h"
#include "Tinyvale/Games/Floatsy/Games/BalloonWaterSplat/WaterSplatGame.h"
#include "Tinyvale/Games/PopIt/PopItToys/PopItToysGame.h"

namespace Tinyvale::Games {

void RegisterBalloonAndPopItGames() {
    RisingBalloons::RegisterRisingBalloons();
    Floatsy::Games::BalloonWaterSplat::RegisterWaterSplat();
    PopItGames::Common::Scripts::RegisterPopItToysGame();
    BusyBoard::RegisterBusyBoardGames();
}

} // namespace Tinyvale::Games
