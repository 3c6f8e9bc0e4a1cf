/*
 * Gathers the registration of six gesture-played game templates into one call, so a caller needs
 * none of their headers.
 */
#include "Tinyvale/Games/GestureTemplateGames.h"

#include "Tinyvale/Games/GestureTemplates/DragAndBounceTemplate.h"
#include "Tinyvale/Games/GestureTemplates/ShakeToFallTemplate.h"
#include "Tinyvale/Games/GestureTemplates/SwipeToShootTemplate.h"
#include "Tinyvale/Games/GestureTemplates/TapAlongTemplate.h"
#include "Tinyvale/Games/GestureTemplates/TapToGatherTemplate.h"
#include "Tinyvale/Games/GestureTemplates/TiltTemplates.h"

namespace Tinyvale::Games {

// Another template in this group needs its header included above and its register call added here;
// the functions take no arguments and report nothing back.
void RegisterGestureTemplateGames() {
    RyxBase::GameTemplates::ShakeWithGyro::RegisterShakeToFall();
    RyxBase::GameTemplates::TapToGather::RegisterTapToGather();
    RyxBase::GameTemplates::DragAndBounceGame::RegisterDragAndBounce();
    RyxBase::GameTemplates::RoamWithGyroscope::RegisterTiltGames();
    RyxBase::GameTemplates::TappingGame::RegisterTapAlong();
    RyxBase::GameTemplates::SwipeToShoot::RegisterSwipeToShoot();
}

} // namespace Tinyvale::Games
