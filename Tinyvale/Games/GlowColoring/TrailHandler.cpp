/*
 * Gives a stroke's line its rainbow keys, and reports the stroke as held while the running
 * GlowColoringHandler has its mouse button down; without such a game it counts as released.
 */
#include "Tinyvale/Games/GlowColoring/TrailHandler.h"

#include "Tinyvale/Games/GlowColoring/ColorProvider.h"
#include "Tinyvale/Games/GlowColoring/GlowColoringHandler.h"
#include "engine/render/TrailRenderer.h"

namespace Tinyvale::GlowColoring {

void TrailHandler::SetRainbowColor() {
    _trailColor = engine::Color(0, 0, 0, 0);
    if (auto* t = _trailRenderer.get()) t->colorKeys = ColorProvider::GetRainbowColor();
}

bool TrailHandler::StrokeHeld() const {
    auto* game = GlowColoringHandler::Instance();
    return game && game->mouseButtonDown;
}

} // namespace Tinyvale::GlowColoring
