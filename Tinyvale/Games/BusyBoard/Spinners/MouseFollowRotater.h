#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/EventSystem.h"

namespace engine { class Transform; }

// Turns its object under a finger dragged around `pivot`: by the angle the finger sweeps, step by
// step. This is the direct mode (freeRotation false) that gears and dials use; spinning a physics
// wheel by torque (freeRotation true) belongs to the physics toys and does nothing here yet.
class MouseFollowRotater : public engine::Component,
                           public engine::ui::IPointerDownHandler,
                           public engine::ui::IPointerUpHandler,
                           public engine::ui::IBeginDragHandler,
                           public engine::ui::IDragHandler {
public:
    static constexpr float maxAngularVelocity = 859.4367f;
    static constexpr float STOP_AFTER_TIME = 0.25f;
    engine::Ref<engine::Transform> pivot;
    float rotationPower = 0;
    bool freeRotation = false;
    bool playAudio = false;
    float minAngularVelocityForAudio = 0.05f;
    engine::Vec3 startVector{};
    engine::Coroutine StopperRoutine;

    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnPointerUp(engine::ui::PointerEventData& e) override;
    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;

private:
    engine::Vec2 FromPivot() const;
};
