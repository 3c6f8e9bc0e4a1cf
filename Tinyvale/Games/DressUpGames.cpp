/*
 * Registers the four dress-up games by calling each one's own registration function in turn, which
 * gives callers a single entry point.
 */
#include "Tinyvale/Games/DressUpGames.h"

#include "Tinyvale/Games/Dressup/DressUpGame.h"
#include "Tinyvale/Games/MixAndMatch/MixAndMatchGame.h"
#include "Tinyvale/Games/StickerBook/StickerBookGame.h"
#include "Tinyvale/Games/TapDressUp/TapDressUpGame.h"

namespace Tinyvale::Games {

void RegisterDressUpGames() {
    TapDressUp::RegisterTapDressUp();
    MixAndMatch::RegisterMixAndMatch();
    StickerBook::RegisterStickerBook();
    Dressup::RegisterDressUp();
}

} // namespace Tinyvale::Games
