/*
 * Filters the engine's 2D trigger callbacks so that a contact reaches listeners just when the
 * other collider's object carries this same component with an equal tag text.
 */
#include "core/Rigidbody2DTriggers.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

bool Rigidbody2DTriggers::Matches(engine::Collider2D* other) const {
    if (!other || !other->gameObject()) return false;
    auto* theirs = other->GetComponent<Rigidbody2DTriggers>();
    // Two empty tags compare equal, so objects left untagged on both sides still match.
    return theirs && theirs->_tagToCompare == _tagToCompare;
}

void Rigidbody2DTriggers::OnTriggerEnter2D(engine::Collider2D* other) {
    if (Matches(other)) OnTriggerEnter.Invoke(other);
}
void Rigidbody2DTriggers::OnTriggerStay2D(engine::Collider2D* other) {
    if (Matches(other)) OnTriggerStay.Invoke(other);
}
void Rigidbody2DTriggers::OnTriggerExit2D(engine::Collider2D* other) {
    if (Matches(other)) OnTriggerExit.Invoke(other);
}

bool Rigidbody2DTriggers::CopyFieldsFrom(const engine::Component& other) {
    // A component of another type leaves this one unchanged and returns false.
    auto* o = dynamic_cast<const Rigidbody2DTriggers*>(&other);
    if (!o) return false;
    _tagToCompare = o->_tagToCompare;
    OnTriggerEnter = o->OnTriggerEnter, OnTriggerStay = o->OnTriggerStay, OnTriggerExit = o->OnTriggerExit;
    return true;
}
