/*
 * Tells a trail whether its stroke is still held by reading the handler's press flag; without a
 * handler it counts as released.
 */
#include "Tinyvale/Games/MainColoring/MainTrailHandler.h"

#include "Tinyvale/Games/MainColoring/MainColoringHandler.h"

namespace Tinyvale::MainColoring {

bool MainTrailHandler::StrokeHeld() const {
    auto* game = MainColoringHandler::Instance();
    return game && game->mouseButtonDown;
}

} // namespace Tinyvale::MainColoring
