#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class TargetJoint2D;
class Rigidbody2D;
} // namespace engine

namespace RyxBase::GameTemplates::DragAndBounceGame::Scripts {

// Drags rigid bodies by a spring: a press on a body's collider (on `dragLayers`) hooks a target joint at
// the touched point, the finger pulls it, and letting go leaves the body its speed (the fling).
class DragTarget : public engine::Component,
                   public engine::ui::IPointerDownHandler,
                   public engine::ui::IDragHandler,
                   public engine::ui::IPointerUpHandler {
public:
    // Template data.
    int dragLayers = 1; // "Default"
    float damping = 1;
    float frequency = 5;
    bool drawDebugLine = true;
    engine::Color _color{1, 0, 0, 1};
    engine::BindableEvent<> onPointerDownEvent, onDragEvent, onPointerUpEvent;

    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnPointerUp(engine::ui::PointerEventData& e) override;
    // The same at world points, for callers without a pointer.
    void PressAt(engine::Vec2 world);
    void DragTo(engine::Vec2 world);
    void Release();

    engine::Rigidbody2D* grabbed() const;
    bool dragging() const { return static_cast<bool>(_targetJoint); }

private:
    engine::Vec2 GetWorldPosition(const engine::ui::PointerEventData& e) const;
    engine::Ref<engine::TargetJoint2D> _targetJoint;
};

} // namespace RyxBase::GameTemplates::DragAndBounceGame::Scripts
