/*
 * Forwards each pointer drag event to its matching callback together with this object; a callback
 * left unset is skipped, so users fill in just those they need.
 */
#include "core/DragDropHandler.h"

namespace {
void Raise(const DragDropHandler::DragCallback& cb, engine::GameObject* go, const engine::ui::PointerEventData& e) {
    if (cb) cb(go, {e.position.x, e.position.y, 0});
}
} // namespace

void DragDropHandler::OnBeginDrag(engine::ui::PointerEventData& e) { Raise(OnStart, gameObject(), e); }
void DragDropHandler::OnDrag(engine::ui::PointerEventData& e) { Raise(OnDragUpdate, gameObject(), e); }
void DragDropHandler::OnEndDrag(engine::ui::PointerEventData& e) { Raise(OnComplete, gameObject(), e); }
