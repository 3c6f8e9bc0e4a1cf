#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"

// A toy object without code of its own that still reports its touches as board events; its hooks let
// a template add behaviour. Only pointer down and begin-drag do anything.
class BusyBoardGame : public engine::Component,
                      public engine::ui::IPointerDownHandler,
                      public engine::ui::IPointerUpHandler,
                      public engine::ui::IPointerClickHandler,
                      public engine::ui::IBeginDragHandler,
                      public engine::ui::IDragHandler,
                      public engine::ui::IEndDragHandler {
public:
    using Hook = std::function<void(engine::ui::PointerEventData&)>;
    Hook OnBeginDragAction, OnDragAction, OnEndDragAction, OnPointerClickAction, OnPointerDownAction, OnPointerUpAction;
    bool isEventFireable = true;

    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnBeginDrag(engine::ui::PointerEventData& e) final;
    void OnPointerUp(engine::ui::PointerEventData&) final {}
    void OnPointerClick(engine::ui::PointerEventData&) final {}
    void OnDrag(engine::ui::PointerEventData&) final {}
    void OnEndDrag(engine::ui::PointerEventData&) final {}
};

// Sends the board event when its object is pressed.
class AnalyticsEvent : public engine::Component, public engine::ui::IPointerDownHandler {
public:
    void OnPointerDown(engine::ui::PointerEventData& e) override;
};

namespace BusyBoard::Common::Scripts {
// The board event for the toy that holds `t`; nothing on a scene without a board.
void FireBoardEvent(engine::Transform* t);
} // namespace BusyBoard::Common::Scripts
