#include "Tinyvale/Games/DressUpGames.h"

#include "Tinyvale/Games/TapDressUp/TapDressUpGame.h"

namespace Tinyvale::Games {

void RegisterDressUpGames() {
    TapDressUp::RegisterTapDressUp();
}

} // namespace Tinyvale::Games
