#include "Tinyvale/Games/BalloonAndPopItGames.h"

#include "Tinyvale/Games/Balloons/PopToChomp/PopToChompGame.h"
#include "Tinyvale/Games/Balloons/RisingBalloons/RisingBalloonsGame.h"
#include "Tinyvale/Games/Balloons/SantaBalloonAdventure/SantaBalloonAdventureGame.h"
#include "Tinyvale/Games/Fireworks/FireworksGames.h"
#include "Tinyvale/Games/Floatsy/Games/BalloonWaterSplat/WaterSplatGame.h"
#include "Tinyvale/Games/PopIt/PopItToys/PopItToysGame.h"
#include "Tinyvale/Games/PoppingGames/Games/PopTheObjects2/PopTheObjectsGame.h"
#include "Tinyvale/Games/PoppingGames/PopTheBalloon/PopTheBalloonGames.h"
#include "Tinyvale/Games/PoppingGames/SplatTheBalloon/SplatTheJellyGame.h"

namespace Tinyvale::Games {

void RegisterBalloonAndPopItGames() {
    RisingBalloons::RegisterRisingBalloons();
    Floatsy::Games::BalloonWaterSplat::RegisterWaterSplat();
    PopItGames::Common::Scripts::RegisterPopItToysGame();
    PoppingGames::PopTheBalloon::RegisterPopTheBalloonGames();
    PoppingGames::SplatTheBalloon::RegisterSplatTheJelly();
    PoppingGames::Games::PopTheObjects2::Scripts::RegisterPopTheObjects();
    PopToChomp::RegisterPopToChomp();
    SantaBalloonAdventure::RegisterSantaBalloonAdventure();
    Tinyvale::Fireworks::RegisterFireworksGames();
}

} // namespace Tinyvale::Games
