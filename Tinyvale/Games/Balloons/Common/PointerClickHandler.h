/*
 * Funnels four kinds of pointer event through one shared helper, which works out the object
 * concerned and passes it on with the pointer position. The handlers are final, so a subclass can
 * react only by subscribing to the matching callback, and each event takes the same path.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"

// Turns the pointer events of its object into four callbacks; subclasses subscribe rather than
// override the handlers.
class PointerClickHandler : public engine::Component,
                            public engine::ui::IPointerClickHandler,
                            public engine::ui::IPointerDownHandler,
                            public engine::ui::IPointerUpHandler,
                            public engine::ui::IPointerEnterHandler {
public:
    using Callback = engine::Event<engine::GameObject*, engine::Vec3>;
    // Arguments are the object concerned, which can be null, and the event's position,
    // unconverted, with z 0.
    Callback OnClick, OnDown, OnUp, OnEnter;

    void OnPointerClick(engine::ui::PointerEventData& e) final { Raise(OnClick, e); }
    void OnPointerDown(engine::ui::PointerEventData& e) final { Raise(OnDown, e); }
    void OnPointerUp(engine::ui::PointerEventData& e) final { Raise(OnUp, e); }
    void OnPointerEnter(engine::ui::PointerEventData& e) final { Raise(OnEnter, e); }

private:
    static void Raise(Callback& cb, engine::ui::PointerEventData& e) {
        // Without subscribers the event data is not even looked at.
        if (cb.Empty()) return;
        // The pressed object wins over the hovered one, so a release after sliding off still
        // reports where the press began.
        engine::GameObject* selected = e.pointerPress ? e.pointerPress.get() : e.pointerEnter.get();
        cb.Invoke(selected, engine::Vec3{e.position.x, e.position.y, 0});
    }
};
