#include "Tinyvale/Games/GestureTemplateGames.h"

#include "RyxBase/GameTemplates/DragAndBounceGame/DragAndBounceTemplate.h"
#include "RyxBase/GameTemplates/ShakeWithGyro/ShakeToFallTemplate.h"
#include "RyxBase/GameTemplates/TapToGather/TapToGatherTemplate.h"

namespace Tinyvale::Games {

void RegisterGestureTemplateGames() {
    RyxBase::GameTemplates::ShakeWithGyro::RegisterShakeToFall();
    RyxBase::GameTemplates::TapToGather::RegisterTapToGather();
    RyxBase::GameTemplates::DragAndBounceGame::RegisterDragAndBounce();
}

} // namespace Tinyvale::Games
