/*
 * Switches a body between physics and finger control. Picking makes it kinematic and sets
 * _isTouched; while that flag is set and the button is held, Update carries it to the input point
 * within the screen bounds, and release makes it dynamic again. _isComplete stops both the
 * carrying and the release on pointer up, so a body completed in mid-drag is not handed back to
 * the simulation there.
 */
#include "RyxBase/GameUtils/Scripts/RigidBodyDragDropHandler.h"

#include "RyxBase/GameTemplates/DragAndBounceGame/Scripts/ScreenColliderHandler.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"

using RyxBase::GameTemplates::DragAndBounceGame::Scripts::ScreenColliderHandler;

void RigidBodyDragDropHandler::Awake() { rigidBody2D = gameObject()->GetComponent<engine::Rigidbody2D>(); }

void RigidBodyDragDropHandler::OnPointerDown(engine::ui::PointerEventData&) { OnPick(); }

void RigidBodyDragDropHandler::OnPointerUp(engine::ui::PointerEventData&) {
    if (!_isComplete) OnRelease();
}

void RigidBodyDragDropHandler::OnPick() {
    if (!_isDraggable) return;
    if (rigidBody2D) {
        rigidBody2D->SetBodyType(engine::RigidbodyType2D::Kinematic);
        // A kinematic body still moves by its own velocity, so leftover speed would pull it away
        // from the finger.
        rigidBody2D->SetVelocity({0, 0});
        rigidBody2D->SetAngularVelocity(0);
    }
    _isTouched = true;
    if (OnPickAction) OnPickAction();
}

void RigidBodyDragDropHandler::OnRelease() {
    if (!_isDraggable) return;
    if (rigidBody2D) rigidBody2D->SetBodyType(engine::RigidbodyType2D::Dynamic);
    _isTouched = false;
    if (OnReleaseAction) OnReleaseAction();
}

void RigidBodyDragDropHandler::Update() {
    if (!_isTouched || _isComplete || !engine::Input::GetMouseButton(0)) return;
    auto* screen = ScreenColliderHandler::Instance();
    if (!screen) return; // a scene that drags bodies carries the screen walls
    engine::Vec3 p = screen->GetInputPositionWithinScreenBounds(engine::Input::mousePosition());
    // Both positions are written so that the physics body and the drawn object agree.
    if (rigidBody2D) rigidBody2D->SetPosition({p.x, p.y});
    transform()->SetPosition(p);
}

// Runs after Update, so it judges the position this frame's drag has set. Only the position is
// reset; the velocity is not touched here.
void RigidBodyDragDropHandler::LateUpdate() {
    if (transform()->position().y < kFallLimit) {
        transform()->SetPosition({0, 0, 0});
        if (rigidBody2D) rigidBody2D->SetPosition({0, 0});
    }
}
