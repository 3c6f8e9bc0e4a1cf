/*
 * Pulls a physics body about with a temporary spring joint. The pointer handlers turn screen
 * points into world points and pass them to PressAt, DragTo and Release. These share one piece of
 * state, _targetJoint, which is set only while a body is held, so a drag after a press that hit no
 * body does nothing.
 */
#include "RyxBase/GameTemplates/DragAndBounceGame/Scripts/DragTarget.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joints2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"

namespace RyxBase::GameTemplates::DragAndBounceGame::Scripts {

engine::Vec2 DragTarget::GetWorldPosition(const engine::ui::PointerEventData& e) const {
    engine::Camera* cam = engine::Camera::main();
    // Without a main camera the screen position is passed on unconverted.
    if (!cam) return e.position;
    engine::Vec3 w = cam->ScreenToWorldPoint({e.position.x, e.position.y, 0});
    return {w.x, w.y};
}

void DragTarget::OnPointerDown(engine::ui::PointerEventData& e) { PressAt(GetWorldPosition(e)); }
void DragTarget::OnDrag(engine::ui::PointerEventData& e) { DragTo(GetWorldPosition(e)); }
void DragTarget::OnPointerUp(engine::ui::PointerEventData&) { Release(); }

void DragTarget::PressAt(engine::Vec2 world) {
    // Ends an earlier grab first; otherwise its joint would stay on the body with nothing left to
    // remove it.
    if (_targetJoint) Release();
    engine::Collider2D* hit = engine::Physics2D::OverlapPoint(world, dragLayers);
    engine::Rigidbody2D* body = hit ? hit->attachedRigidbody() : nullptr;
    if (!body) return;
    auto* joint = body->gameObject()->AddComponent<engine::TargetJoint2D>();
    // The anchor is in the body's own space and the target in world space, so the touched point
    // follows the finger even as the body turns.
    engine::Vec3 local = body->transform()->InverseTransformPoint({world.x, world.y, 0});
    joint->SetAnchor({local.x, local.y});
    joint->SetAutoConfigureTarget(false);
    joint->SetTarget(world);
    joint->SetDampingRatio(damping);
    joint->SetFrequency(frequency);
    _targetJoint = joint;
    onPointerDownEvent.Invoke();
}

void DragTarget::DragTo(engine::Vec2 world) {
    if (!_targetJoint) return;
    _targetJoint->SetTarget(world);
    // The developer line from the grabbed point to the finger is left to debug builds of the editor.
    onDragEvent.Invoke();
}

void DragTarget::Release() {
    if (_targetJoint) engine::Destroy(_targetJoint.get());
    // Cleared here so that dragging() turns false at once. The event below is raised even when
    // nothing was held.
    _targetJoint = nullptr;
    onPointerUpEvent.Invoke();
}

engine::Rigidbody2D* DragTarget::grabbed() const {
    return _targetJoint ? _targetJoint->GetComponent<engine::Rigidbody2D>() : nullptr;
}

} // namespace RyxBase::GameTemplates::DragAndBounceGame::Scripts
