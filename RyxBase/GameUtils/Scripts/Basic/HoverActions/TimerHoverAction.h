/*
 * Declares a hover action whose state lies in two collider handles: equal means idle, different
 * means a container is being timed. Drag events set the hovered one, and the frame update advances
 * the clock.
 */
#pragma once
#include "RyxBase/GameUtils/Scripts/Basic/HoverActions/HoverAction.h"
#include "engine/core/Event.h"
#include "engine/physics/Collider2D.h"

namespace RyxBase::GameUtils::Scripts {
class Entity;
}

namespace RyxBase::GameUtils::Scripts::Basic::HoverActions {

// A dwell timer: fires once the dragged object has stayed over a matching container for TimeInSeconds.
class TimerHoverAction : public HoverAction {
public:
    float TimeInSeconds = 1;
    bool AutoResetPosition = false;
    engine::BindableEvent<> OnTimerEnd;

    void Start() override;
    void Update() override;

    void OnPointerDown(Draggable* draggable) override {}
    void OnDrag(Draggable* draggable, Container* container) override;
    void OnPointerUp(Draggable* draggable, Container* container) override;

    // Keeps its final value after the timer fires, until a drag event picks a container again.
    float timeElapsed() const { return _timeElapsed; }
    bool IsTiming() const { return _hoverCollider.get() != _selfCollider.get(); }

private:
    engine::Ref<Draggable> _draggable;
    engine::Ref<engine::Collider2D> _selfCollider;
    // Set to _selfCollider at start and after firing, so it doubles as the running flag.
    engine::Ref<engine::Collider2D> _hoverCollider;
    engine::Ref<Entity> _hoverEntity;
    float _timeElapsed = 0;
};

} // namespace RyxBase::GameUtils::Scripts::Basic::HoverActions
