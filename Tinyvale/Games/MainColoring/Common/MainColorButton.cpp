/*
 * Writes a tapped swatch's colour into the main game's single handler, which gives it to the next
 * trail, and plays the tap there; without a handler nothing happens.
 */
#include "Tinyvale/Games/MainColoring/Common/MainColorButton.h"

#include "Tinyvale/Games/MainColoring/MainColoringHandler.h"

namespace Tinyvale::Games::MainColoring::Common::Scripts {

using Tinyvale::MainColoring::MainColoringHandler;

void MainColorButton::Choose(engine::Color color) {
    if (auto* game = MainColoringHandler::Instance()) game->_activeColor = color;
}

void MainColorButton::PlayTap() {
    if (auto* game = MainColoringHandler::Instance()) game->PlayTapSound();
}

} // namespace Tinyvale::Games::MainColoring::Common::Scripts
