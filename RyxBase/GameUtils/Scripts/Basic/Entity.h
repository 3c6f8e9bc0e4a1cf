#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsTypes.h"

namespace RyxBase::GameUtils::Scripts {

// A touchable 2D object with two colliders: its own (touch) collider, which receives the pointer
// events, and a child "Interaction Collider" on the "Interaction Layer", which the overlap tests
// between entities use (a dragged object over a drop target).
class Entity : public engine::Component {
public:
    static constexpr const char* InteractionColliderName = "Interaction Collider";
    static constexpr const char* InteractionLayerName = "Interaction Layer";

    // The matching key between a dragged entity and a drop target (exact, case-sensitive).
    std::string tagToCompare;

    // The creation step; subclasses that override it run this first.
    void Awake() override;

    virtual void SetColliderActive(bool value);
    void SetTagToCompare(const std::string& tagName);
    void SelfDestroy();
    void AddInteractionCollider();
    // Searched anew on every call among the active descendants (and the object itself), so an
    // interaction child that was swapped or deactivated is seen at once.
    engine::Collider2D* GetInteractionCollider() const;
    engine::Collider2D* GetTouchCollider() const { return _touchCollider2D.get(); }

    const engine::ContactFilter2D& ContactFilter() const { return contactFilter_; }
    void SetContactFilter(const engine::ContactFilter2D& filter) { contactFilter_ = filter; }

protected:
    engine::Ref<engine::Transform> thisTransform;
    engine::Ref<engine::Collider2D> _touchCollider2D;
    engine::Ref<engine::Collider2D> _interactionCollider2D;
    int _interactionLayer = 0;

    // Called when the tag changes through SetTagToCompare.
    virtual void OnTagChanged() {}

private:
    engine::ContactFilter2D contactFilter_;
};

} // namespace RyxBase::GameUtils::Scripts
