/*
 * Passes a tapped swatch's colour and tap sound to the paint game's single DrawManager, whose next
 * stroke takes that colour; without a manager both do nothing.
 */
#include "Tinyvale/Games/MainColoring/Common/DripColorButton.h"

#include "Tinyvale/Games/MainColoring/PaintColoring/DrawManager.h"

namespace Tinyvale::Games::MainColoring::Common::Scripts {

using PaintColoring::Scripts::DrawManager;

void DripColorButton::Choose(engine::Color color) {
    if (auto* manager = DrawManager::Instance()) manager->lineColor = color;
}

void DripColorButton::PlayTap() {
    if (auto* manager = DrawManager::Instance()) manager->PlayTapSound();
}

} // namespace Tinyvale::Games::MainColoring::Common::Scripts
