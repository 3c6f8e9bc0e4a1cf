#include "Tinyvale/Games/GestureTemplateGames.h"

#include "RyxBase/GameTemplates/ShakeWithGyro/ShakeToFallTemplate.h"

namespace Tinyvale::Games {

void RegisterGestureTemplateGames() {
    RyxBase::GameTemplates::ShakeWithGyro::RegisterShakeToFall();
}

} // namespace Tinyvale::Games
