/*
 * Gathers seven registration calls behind one entry point, run one after another with no result
 * returned or checked. A new game family of this kind needs its own call in the list, or this
 * function leaves its templates unregistered.
 */
#include "Tinyvale/Games/ColoringAndDrawingGames.h"

#include "RyxBase/GameTemplates/PathTracingGame/PathTracingTemplates.h"
#include "Tinyvale/Games/Coloring/AnimatedColoringTemplates.h"
#include "Tinyvale/Games/ColoringGames/MonsterColoringTemplates.h"
#include "Tinyvale/Games/DressUpGames.h"
#include "Tinyvale/Games/GlowColoring/GlowGameTemplates.h"
#include "Tinyvale/Games/MainColoring/MainColoringTemplates.h"
#include "Tinyvale/Games/ScratchCardSurprise/ScratchCardTemplates.h"

namespace Tinyvale::Games {

void RegisterColoringAndDrawingGames() {
    Tinyvale::GlowColoring::RegisterGlowGames();
    ColoringGames::Common::Scripts::RegisterMonsterColoring();
    RyxBase::GameTemplates::PathTracingGame::RegisterPathTracingGames();
    MainColoring::RegisterMainColoringGames();
    ScratchCardSurprise::RegisterScratchCardSurprise();
    Coloring::RegisterAnimatedColoring();
    RegisterDressUpGames();
}

} // namespace Tinyvale::Games
