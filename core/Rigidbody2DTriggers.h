/*
 * Turns physics trigger callbacks into events that listeners can bind, with one private tag check
 * deciding which contacts get through.
 */
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/physics/PhysicsCallbacks.h"

namespace engine {
class Collider2D;
}

// Trigger events between objects that carry the same tag text; other colliders are ignored.
class Rigidbody2DTriggers : public engine::Component, public engine::ITriggerHandler2D {
public:
    // Compared as exact text, so case and spaces count.
    std::string _tagToCompare;
    // The argument is the other object's collider, not this one's.
    engine::BindableEvent<engine::Collider2D*> OnTriggerEnter;
    engine::BindableEvent<engine::Collider2D*> OnTriggerStay;
    engine::BindableEvent<engine::Collider2D*> OnTriggerExit;

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerStay2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;
    bool CopyFieldsFrom(const engine::Component& other) override;
    std::unique_ptr<engine::Component> NewInstance() const override { return std::make_unique<Rigidbody2DTriggers>(); }

private:
    // False for a null collider, one without a game object, or one whose object lacks this
    // component.
    bool Matches(engine::Collider2D* other) const;
};
