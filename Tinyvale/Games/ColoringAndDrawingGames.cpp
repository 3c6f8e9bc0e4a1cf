#include "Tinyvale/Games/ColoringAndDrawingGames.h"

#include "Tinyvale/Games/ColoringGames/MonsterColoringTemplates.h"
#include "Tinyvale/Games/GlowColoring/GlowGameTemplates.h"

namespace Tinyvale::Games {

void RegisterColoringAndDrawingGames() {
    Tinyvale::GlowColoring::RegisterGlowGames();
    ColoringGames::Common::Scripts::RegisterMonsterColoring();
}

} // namespace Tinyvale::Games
