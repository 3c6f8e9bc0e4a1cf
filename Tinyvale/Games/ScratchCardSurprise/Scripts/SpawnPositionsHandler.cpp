/*
 * Spaces the columns a third of the screen width apart and derives the random offset ranges from
 * that spacing.
 */
#include "Tinyvale/Games/ScratchCardSurprise/Scripts/SpawnPositionsHandler.h"

#include "core/ScreenBoundsManager.h"
#include "engine/core/Transform.h"

namespace Tinyvale::Games::ScratchCardSurprise::Scripts {

// The integer i / 2 gives the column, and even children go on top. With width 12 and half height
// 5, children 0 and 1 stand at x -4, y 2.5 and -2.5, child 2 at x 0, and xOffsetValue is 1.
void SpawnPositionsHandler::InitializeSpawnPositions() {
    float w = ScreenBoundsManager::GetScreenWidth(), hw = w / 2, hh = ScreenBoundsManager::GetScreenHalfHeight();
    xDeltaPosition = w / 3;
    if (engine::Transform* parent = positionsParent.get())
        for (int i = 0; i < parent->childCount(); ++i)
            parent->GetChild(i)->SetPosition({xDeltaPosition * static_cast<float>(i / 2) + xDeltaPosition / 2 - hw,
                                              i % 2 == 0 ? hh / 2 : -hh / 2, 0});
    yOffsetValue = 0.5f;
    xOffsetValue = xDeltaPosition * 0.25f;
}

} // namespace Tinyvale::Games::ScratchCardSurprise::Scripts
