#include "Tinyvale/Games/GestureTemplateGames.h"

#include "RyxBase/GameTemplates/ShakeWithGyro/ShakeToFallTemplate.h"
#include "RyxBase/GameTemplates/TapToGather/TapToGatherTemplate.h"

namespace Tinyvale::Games {

void RegisterGestureTemplateGames() {
    RyxBase::GameTemplates::ShakeWithGyro::RegisterShakeToFall();
    RyxBase::GameTemplates::TapToGather::RegisterTapToGather();
}

} // namespace Tinyvale::Games
