/*
 * Holds the settings, events and hover state of a drop target. The flags choose which of position,
 * scale, rotation and sorting layer a drop changes, and the fields beside them give the values and
 * durations. OnHandlingHoverObject and OnHandlingObject are the two entry points for a Draggable,
 * and their result tells it whether to stop looking for another container.
 */
#pragma once
#include <string>
#include <vector>

#include "RyxBase/GameUtils/Scripts/Basic/Entity.h"
#include "engine/core/Event.h"

namespace RyxBase::GameUtils::Scripts::Basic {
class Draggable;
}

namespace RyxBase::GameUtils::Scripts {

enum class AnimationType { Linear = 0, Jump = 1 };

// A drop target: accepts draggables whose key equals its own, takes them as children of
// storageParent at fixed or random slots (sliding or jumping there), and raises hover events while
// a matching draggable is held over it.
class Container : public Entity {
public:
    // While false, new hovers and drops are both refused; a hover already under way lasts until
    // the overlap ends.
    bool acceptObjects = true;
    bool setSortingLayer = false;
    std::string sortingLayer;
    // When empty, an accepted object keeps its parent, position, scale and rotation.
    engine::Ref<engine::Transform> storageParent;
    engine::BindableEvent<engine::Transform*> onHandleInteraction;
    // Raised at the end of a slide or jump to a slot, not for an immediate placement.
    engine::BindableEvent<> onHandleTweenCompletion;
    engine::BindableEvent<> OnHoverEnterEvent;
    engine::BindableEvent<> OnHoverStayEvent;
    engine::BindableEvent<> OnHoverExitEvent;
    engine::BindableEvent<> OnHoverInteractionEvent;
    bool setPositionOnHandle = true;
    bool useFixedPositions = false;
    // Local to storageParent; an empty list falls back to random slots.
    std::vector<engine::Vec3> fixedPositions;
    engine::Vec3 minStoragePosition{};
    engine::Vec3 maxStoragePosition{};
    bool animate = false;
    AnimationType animationType = AnimationType::Linear;
    float animDuration = 0.5f;
    float jumpHeight = 1;
    bool setScaleOnHandle = false;
    float childLocalScale = 1;
    float scalingDuration = 0.5f;
    bool setRotationOnHandle = false;
    engine::Vec3 childLocalRotation{};
    float rotationDuration = 0.5f;

    void Awake() override;
    void Update() override;

    void SetAcceptObjects(bool value) { acceptObjects = value; }
    virtual bool OnHandlingObject(Basic::Draggable* draggable);
    bool OnHandlingHoverObject(Basic::Draggable* draggable);
    void SetSortingLayer(engine::Component* entity);

    int positionIndex() const { return _positionIndex; }
    bool IsHovered() const { return _hoverCollider.get() != _selfCollider.get(); }

private:
    bool Matches(const Basic::Draggable* draggable) const;
    void EndHover();
    engine::Vec3 NextSlot();

    // Counts the slots handed out, random ones included, and isn't lowered when an object leaves.
    int _positionIndex = 0;
    engine::Ref<engine::Collider2D> _hoverCollider;
    engine::Ref<engine::Collider2D> _selfCollider;
};

} // namespace RyxBase::GameUtils::Scripts
