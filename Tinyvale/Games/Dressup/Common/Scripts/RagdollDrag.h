#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Camera;
}

// A limb of a jointed character that follows the finger by the offset it was grabbed at; the joints
// pull the rest along and swing it back once let go. The body itself only reports its drags.
class RagdollDrag : public engine::Component,
                    public engine::ui::IPointerDownHandler,
                    public engine::ui::IDragHandler,
                    public engine::ui::IPointerUpHandler {
public:
    static constexpr float kScreenHalfHeight = 5.76f;

    // Template data.
    engine::BindableEvent<> onDown, onUp, onDrag;
    bool isBody = false;

    // Run time: world units kept free at the top for a banner.
    float bannerHeight = 0;

    void Start() override;
    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnPointerUp(engine::ui::PointerEventData& e) override;

    // The same in world points.
    void PressAt(engine::Vec2 world);
    void MoveTo(engine::Vec2 world) { pointer_ = world; }
    void Release();
    engine::Vec2 difference() const { return _difference; }

private:
    engine::Routine DragRoutine();
    engine::Vec2 WorldPoint(const engine::ui::PointerEventData& e) const;

    engine::Ref<engine::Camera> _camera;
    engine::Coroutine _dragRoutine;
    engine::Vec2 _difference{};
    engine::Vec2 pointer_{};
};

// Keeps a jointed character from knocking into itself: no two of its colliders touch.
class Ragdoll_IgnoreSelfCollisions : public engine::Component {
public:
    void Start() override;
};
