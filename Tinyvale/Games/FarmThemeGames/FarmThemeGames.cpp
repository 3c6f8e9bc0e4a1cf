/*
 * Hooks up the farm games by calling each one's own registration in turn; a new farm game has to
 * be called from here to be registered along with them.
 */
#include "Tinyvale/Games/FarmThemeGames/FarmThemeGames.h"

#include "Tinyvale/Games/FarmThemeGames/_HarvestTimeGame/HarvestTimeGame.h"
#include "Tinyvale/Games/FarmThemeGames/_HayBlocksGame/HayBlocksGame.h"
#include "Tinyvale/Games/FarmThemeGames/ScareCrow/ScarecrowGame.h"
#include "Tinyvale/Games/FarmThemeGames/_PlantingFun/PlantingGame.h"

namespace Tinyvale::Games::FarmThemeGames {

void RegisterFarmThemeGames() {
    HarvestTimeGame::RegisterHarvestTime();
    HayBlocksGame::RegisterHayBlocks();
    PlantingFun::RegisterPlanting();
    ScareCrow::RegisterScarecrow();
}

} // namespace Tinyvale::Games::FarmThemeGames
