#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Rigidbody2D;
}

// Lets a finger pick up a physics body, carry it inside the screen and drop it back into the
// simulation. Subclasses end the drag for good by setting _isComplete.
class RigidBodyDragDropHandler : public engine::Component,
                                 public engine::ui::IPointerDownHandler,
                                 public engine::ui::IPointerUpHandler {
public:
    // A body that falls this far below the centre (1.5 screen half-heights) comes back to the origin.
    static constexpr float kFallLimit = -8.64f;

    std::function<void()> OnPickAction;
    std::function<void()> OnReleaseAction;
    std::function<void()> OnRightAnsAction;

    bool IsDraggable() const { return _isDraggable; }
    void SetIsDraggable(bool value) { _isDraggable = value; }
    bool isTouched() const { return _isTouched; }

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

    void OnPointerDown(engine::ui::PointerEventData& e) final;
    void OnPointerUp(engine::ui::PointerEventData& e) final;

protected:
    virtual void OnPick();
    virtual void OnRelease();

    engine::Ref<engine::Rigidbody2D> rigidBody2D;
    bool _isTouched = false;
    bool _isComplete = false;

private:
    bool _isDraggable = true;
};
