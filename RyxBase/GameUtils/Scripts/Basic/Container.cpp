/*
 * Decides whether a dragged object belongs here, tracks one hovering object and stores dropped
 * ones. A Draggable calls OnHandlingHoverObject while it is dragged and OnHandlingObject when it
 * is released; both go through Matches. Between those calls Update polls the overlap to raise stay
 * or exit events. Hovering is encoded in _hoverCollider: equal to _selfCollider means nothing is
 * over the container.
 */
#include "RyxBase/GameUtils/Scripts/Basic/Container.h"

#include "RyxBase/GameUtils/Scripts/Basic/Draggable.h"
#include "core/Log.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "utils/GameUtils/Collider2DExtension.h"
#include "utils/Extensions/Vector3Extension.h"

namespace RyxBase::GameUtils::Scripts {

using KidsAppPlugin::Modules::Misc::Log;

namespace {
constexpr float kJumpLayerDelay = 0.25f;
}

void Container::Awake() {
    Entity::Awake();
    _selfCollider = GetInteractionCollider();
    _hoverCollider = _selfCollider;
}

void Container::Update() {
    if (!IsHovered()) return;
    if (NUX::GameUtils::Collider2DExtension::IsOverlapping(_selfCollider.get(), _hoverCollider.get())) {
        Log::Print("Hover Stay");
        OnHoverStayEvent.Invoke();
    } else {
        EndHover();
    }
}

void Container::EndHover() {
    Log::Print("Hover Exit");
    // Reset before the event, so that listeners already see IsHovered as false.
    _hoverCollider = _selfCollider;
    OnHoverExitEvent.Invoke();
}

bool Container::Matches(const Basic::Draggable* draggable) const {
    return acceptObjects && draggable && draggable->tagToCompare == tagToCompare;
}

bool Container::OnHandlingHoverObject(Basic::Draggable* draggable) {
    if (!Matches(draggable)) return false;
    // Enter is raised once per hover. A second matching object is accepted too, but the first one
    // stays tracked.
    if (IsHovered()) return true;
    _hoverCollider = draggable->GetInteractionCollider();
    OnHoverEnterEvent.Invoke();
    return true;
}

engine::Vec3 Container::NextSlot() {
    engine::Vec3 slot;
    // Fixed slots are reused in turn: with 3 positions, the fifth drop has index 4 and takes slot
    // 1.
    if (useFixedPositions && !fixedPositions.empty())
        slot = fixedPositions[static_cast<size_t>(_positionIndex) % fixedPositions.size()];
    else
        slot = Library::Extensions::Vector3Extension::Random({}, minStoragePosition, maxStoragePosition);
    ++_positionIndex;
    return slot;
}

bool Container::OnHandlingObject(Basic::Draggable* draggable) {
    if (!Matches(draggable)) return false;
    // Closes the hover first, so listeners get the exit event before onHandleInteraction.
    if (IsHovered()) EndHover();
    Log::Print("Entity " + draggable->gameObject()->name + " interacted with " + gameObject()->name);

    engine::Transform* t = draggable->transform();
    if (storageParent) {
        // Slots are local to storageParent, so the object has to be its child before it is moved
        // to one.
        t->SetParent(storageParent.get(), true);
        if (setPositionOnHandle) {
            // The release in Draggable has just started a move towards the finger, which would
            // compete with the move to the slot.
            engine::Tweens::Kill(t);
            engine::Vec3 slot = NextSlot();
            // The callbacks run later, when the container or the object may be gone, so they hold
            // references and check them.
            engine::Ref<Container> self(this);
            engine::Ref<Basic::Draggable> dragged(draggable);
            auto finish = [self] { if (self) self->onHandleTweenCompletion.Invoke(); };
            auto layer = [self, dragged] { if (self && dragged) self->SetSortingLayer(dragged.get()); };
            if (animate && animationType == AnimationType::Jump) {
                // The layer changes 0.25 seconds in, whatever animDuration is; with the default
                // 0.5 that is halfway. The zero-length move sets the exact slot before completion
                // is reported.
                engine::Sequence::Create()
                    .Insert(0, engine::DoLocalJump(t, slot, jumpHeight, 1, animDuration))
                    .InsertCallback(kJumpLayerDelay, layer)
                    .Append(engine::DoLocalMove(t, slot, 0))
                    .AppendCallback(finish)
                    .SetTarget(t);
            } else if (animate) {
                engine::Sequence::Create()
                    .Append(engine::DoLocalMove(t, slot, animDuration))
                    .AppendCallback([layer, finish] { layer(); finish(); })
                    .SetTarget(t);
            } else {
                // No sequence runs here, so onHandleTweenCompletion isn't raised.
                t->SetLocalPosition(slot);
            }
            if (setScaleOnHandle) engine::DoScale(t, childLocalScale, scalingDuration);
            if (setRotationOnHandle) engine::DoLocalRotate(t, childLocalRotation, rotationDuration, engine::RotateMode::Fast);
        }
    }
    if (setSortingLayer && !animate) SetSortingLayer(draggable);
    // Raised within the drop itself, before animations started above have finished.
    onHandleInteraction.Invoke(t);
    return true;
}

void Container::SetSortingLayer(engine::Component* entity) {
    if (!setSortingLayer || !engine::IsAlive(entity)) return;
    if (auto* group = entity->GetComponent<SpriteRendererGroup>()) group->SetSortingLayer(sortingLayer);
}

} // namespace RyxBase::GameUtils::Scripts
