#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {

// Forwards presses and releases on its object to bindable events, for objects that are wired up by
// templates or other components instead of implementing the handlers themselves.
class EventTrigger : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    BindableEvent<PointerEventData&> onPointerDown;
    BindableEvent<PointerEventData&> onPointerUp;

    void OnPointerDown(PointerEventData& e) override { onPointerDown.Invoke(e); }
    void OnPointerUp(PointerEventData& e) override { onPointerUp.Invoke(e); }
};

} // namespace engine::ui
