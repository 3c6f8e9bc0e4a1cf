#include "RyxBase/GameTemplates/DragAndBounceGame/Scripts/RigidBody2DCollisions.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"

namespace RyxBase::GameTemplates::DragAndBounceGame::Scripts {

bool RigidBody2DCollisions::Matches(const engine::Collision2D& collision) const {
    if (!collision.gameObject) return false;
    auto* other = collision.gameObject->GetComponent<RigidBody2DCollisions>();
    // A body whose reporter sits on the rigidbody's object rather than the collider's still counts.
    if (!other && collision.rigidbody) other = collision.rigidbody->gameObject()->GetComponent<RigidBody2DCollisions>();
    return other && other->_tagToCompare == _tagToCompare;
}

void RigidBody2DCollisions::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!Matches(collision)) return;
    onCollisionStart.Invoke(collision);
    // The incoming body's speed as it arrived: its velocity now has already been changed by the
    // bounce, so the approach speed taken before the contact was resolved stands for it.
    if (collision.rigidbody && collision.relativeVelocity.Length() >= kImpactSpeed) onImpact.Invoke(collision);
}

void RigidBody2DCollisions::OnCollisionStay2D(const engine::Collision2D& collision) {
    if (Matches(collision)) onCollisionStay.Invoke(collision);
}

void RigidBody2DCollisions::OnCollisionExit2D(const engine::Collision2D& collision) {
    if (Matches(collision)) onCollisionEnd.Invoke(collision);
}

} // namespace RyxBase::GameTemplates::DragAndBounceGame::Scripts
