/*
 * Registers the templates of both colouring games through one call, which must come before either
 * game or its strokes are instantiated by name.
 */
#include "Tinyvale/Games/MainColoring/MainColoringTemplates.h"

#include "Tinyvale/Games/MainColoring/MainTrailColoringTemplates.h"
#include "Tinyvale/Games/MainColoring/PaintColoring/PaintColoringTemplates.h"

namespace Tinyvale::Games::MainColoring {

void RegisterMainColoringGames() {
    PaintColoring::RegisterPaintColoring();
    Tinyvale::MainColoring::RegisterMainTrailColoring();
}

} // namespace Tinyvale::Games::MainColoring
