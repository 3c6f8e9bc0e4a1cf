#include "Tinyvale/Games/BusyBoard/Spinners/MouseFollowRotater.h"

#include "Tinyvale/Games/BusyBoard/Common/BusyBoardGame.h"
#include "Tinyvale/Games/BusyBoard/Common/DialBase.h"
#include "engine/core/Transform.h"

using namespace BusyBoard::Common::Scripts;

engine::Vec2 MouseFollowRotater::FromPivot() const {
    engine::Vec2 centre = pivot ? pivot->position().xy() : transform()->position().xy();
    return PrimaryFingerPoint() - centre;
}

void MouseFollowRotater::OnPointerDown(engine::ui::PointerEventData&) {}

void MouseFollowRotater::OnPointerUp(engine::ui::PointerEventData&) {}

void MouseFollowRotater::OnBeginDrag(engine::ui::PointerEventData&) {
    startVector = engine::Vec3(FromPivot(), 0);
    if (StopperRoutine) StopCoroutine(StopperRoutine);
    StopperRoutine = {};
    FireBoardEvent(transform());
}

void MouseFollowRotater::OnDrag(engine::ui::PointerEventData&) {
    engine::Vec2 d = FromPivot();
    float delta = engine::SignedAngle(startVector.xy(), d);
    if (!freeRotation) SetWorldAngle(transform(), WorldAngle(transform()) + delta);
    startVector = engine::Vec3(d, 0);
}
