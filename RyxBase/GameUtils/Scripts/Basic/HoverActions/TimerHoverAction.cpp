/*
 * Counts how long the dragged object overlaps one container and raises events when the limit is
 * reached. OnDrag chooses the container, Update does the counting, and pointing the hover collider
 * back at the object's own collider makes the timer idle.
 */
#include "RyxBase/GameUtils/Scripts/Basic/HoverActions/TimerHoverAction.h"

#include "RyxBase/GameUtils/Scripts/Basic/Container.h"
#include "RyxBase/GameUtils/Scripts/Basic/Draggable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "utils/GameUtils/Collider2DExtension.h"

namespace RyxBase::GameUtils::Scripts::Basic::HoverActions {

void TimerHoverAction::Start() {
    _draggable = GetComponent<Draggable>();
    auto* entity = GetComponent<Entity>();
    _selfCollider = entity ? entity->GetInteractionCollider() : nullptr;
    _hoverCollider = _selfCollider;
}

void TimerHoverAction::OnDrag(Draggable*, Container* container) {
    if (!container) return;
    engine::Collider2D* theirs = container->GetInteractionCollider();
    // Repeated drag events over the same container must not restart the count.
    if (theirs == _hoverCollider.get()) return;
    _timeElapsed = 0;
    _hoverCollider = theirs;
    _hoverEntity = container;
}

void TimerHoverAction::Update() {
    if (!IsTiming()) return;
    if (!NUX::GameUtils::Collider2DExtension::IsOverlapping(_selfCollider.get(), _hoverCollider.get())) {
        // The timed container stays recorded, so coming back counts again from zero.
        _timeElapsed = 0;
        return;
    }
    _timeElapsed += engine::Time::deltaTime();
    // With a limit of 1 and frames of 0.25 s, the timer fires on the fourth overlapping frame.
    if (_timeElapsed < TimeInSeconds) return;
    // Listeners may destroy this component or the container, so both are held in local handles and
    // tested again after the event.
    engine::Ref<TimerHoverAction> self(this);
    engine::Ref<Entity> timed = _hoverEntity;
    OnTimerEnd.Invoke();
    if (!self) return;
    if (timed)
        if (auto* c = timed->GetComponent<Container>()) c->OnHoverInteractionEvent.Invoke();
    // Stops the count after firing. A later drag event over the same container starts a new one
    // from zero.
    if (self) _hoverCollider = _selfCollider;
}

void TimerHoverAction::OnPointerUp(Draggable*, Container*) {
    if (AutoResetPosition && _draggable) _draggable->ResetPosition(ObjectResetType::ResetPosition, 0.5f);
}

} // namespace RyxBase::GameUtils::Scripts::Basic::HoverActions
