/*
 * Passes touches on toys to the board's handler as analytics events. BusyBoardGame reports first
 * and then runs its hook, if one is set; isEventFireable turns off the report but not the hook.
 * AnalyticsEvent has no such switch and reports each press.
 */
#include "Tinyvale/Games/BusyBoard/Common/BusyBoardGame.h"

#include "Tinyvale/Games/BusyBoard/Common/BusyBoardHandler.h"
#include "engine/core/Log.h"

namespace BusyBoard::Common::Scripts {
void FireBoardEvent(engine::Transform* t) {
    if (auto* board = BusyBoardHandler::Instance()) board->FireAnalyticsEvent(t);
}
} // namespace BusyBoard::Common::Scripts

void BusyBoardGame::OnPointerDown(engine::ui::PointerEventData& e) {
    engine::Log::Debug("Pointer down");
    if (isEventFireable) BusyBoard::Common::Scripts::FireBoardEvent(transform());
    if (OnPointerDownAction) OnPointerDownAction(e);
}

void BusyBoardGame::OnBeginDrag(engine::ui::PointerEventData& e) {
    if (isEventFireable) BusyBoard::Common::Scripts::FireBoardEvent(transform());
    if (OnPointerDownAction) OnPointerDownAction(e);
}

void AnalyticsEvent::OnPointerDown(engine::ui::PointerEventData&) { BusyBoard::Common::Scripts::FireBoardEvent(transform()); }
