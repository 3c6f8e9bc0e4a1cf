#include "Tinyvale/Games/FarmThemeGames/FarmThemeGames.h"

#include "Tinyvale/Games/FarmThemeGames/_HayBlocksGame/HayBlocksGame.h"

namespace Tinyvale::Games::FarmThemeGames {

void RegisterFarmThemeGames() { HayBlocksGame::RegisterHayBlocks(); }

} // namespace Tinyvale::Games::FarmThemeGames
