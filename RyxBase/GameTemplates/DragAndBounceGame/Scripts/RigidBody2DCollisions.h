#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/physics/PhysicsCallbacks.h"

namespace RyxBase::GameTemplates::DragAndBounceGame::Scripts {

// Reports its object's collisions with objects whose own reporter compares the same tag, so that
// bouncing objects and walls know each other without sharing engine tags.
class RigidBody2DCollisions : public engine::Component, public engine::ICollisionHandler2D {
public:
    // An incoming body at least this fast (world units per second) makes a collision start an impact.
    static constexpr float kImpactSpeed = 10.f;

    engine::BindableEvent<const engine::Collision2D&> onCollisionStart;
    engine::BindableEvent<const engine::Collision2D&> onCollisionStay;
    engine::BindableEvent<const engine::Collision2D&> onCollisionEnd;
    engine::BindableEvent<const engine::Collision2D&> onImpact;

    void SetTag(const std::string& tagToCompare) { _tagToCompare = tagToCompare; }
    const std::string& tagToCompare() const { return _tagToCompare; }

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionStay2D(const engine::Collision2D& collision) override;
    void OnCollisionExit2D(const engine::Collision2D& collision) override;

private:
    bool Matches(const engine::Collision2D& collision) const;
    std::string _tagToCompare;
};

} // namespace RyxBase::GameTemplates::DragAndBounceGame::Scripts
