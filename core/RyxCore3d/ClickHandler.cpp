/*
 * Fires ClickEvent from one of two paths picked by MaxClickTime, the release when a limit is set
 * and the engine's click callback otherwise, so one tap does not report twice.
 */
#include "core/RyxCore3d/ClickHandler.h"

#include "engine/core/Time.h"

namespace RyxCore3d {

void ClickHandler::OnPointerDown(engine::ui::PointerEventData&) { _clickStartTime = engine::Time::time(); }

void ClickHandler::OnPointerUp(engine::ui::PointerEventData&) {
    if (MaxClickTime <= 0) return;
    // The limit is inclusive: with 0.5, a press at 10.0 still counts when released at 10.5.
    if (engine::Time::time() - _clickStartTime <= MaxClickTime) ClickEvent.Invoke();
}

void ClickHandler::OnPointerClick(engine::ui::PointerEventData&) {
    if (MaxClickTime <= 0) ClickEvent.Invoke();
}

bool ClickHandler::CopyFieldsFrom(const engine::Component& other) {
    auto* o = dynamic_cast<const ClickHandler*>(&other);
    if (!o) return false;
    MaxClickTime = o->MaxClickTime;
    ClickEvent = o->ClickEvent;
    return true;
}

} // namespace RyxCore3d
