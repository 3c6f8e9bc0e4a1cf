#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class AudioSource;
class Rigidbody2D;
class Transform;
} // namespace engine

// Turns its object under a finger dragged around `pivot`, by the angle the finger sweeps, step by step.
// Direct mode (freeRotation false) turns the object itself, as gears and dials want. Physics mode
// (freeRotation true) spins the object's body by a torque per degree swept, up to a top spin; a press
// that does not become a drag within STOP_AFTER_TIME brakes the wheel and holds it until the next
// release or drag. With playAudio the object's own looping sound follows the spin in pitch.
class MouseFollowRotater : public engine::Component,
                           public engine::ui::IPointerDownHandler,
                           public engine::ui::IPointerUpHandler,
                           public engine::ui::IBeginDragHandler,
                           public engine::ui::IDragHandler {
public:
    static constexpr float maxAngularVelocity = 859.4367f; // 15 radians a second
    static constexpr float STOP_AFTER_TIME = 0.25f;
    engine::Ref<engine::Rigidbody2D> _rigidbody2D;
    engine::Ref<engine::AudioSource> _audioSource;
    engine::Ref<engine::Transform> pivot;
    float rotationPower = 0;
    bool freeRotation = false;
    bool playAudio = false;
    float minAngularVelocityForAudio = 0.05f;
    engine::Vec3 startVector{};
    engine::Coroutine StopperRoutine;

    // The pitch the own sound takes at a spin (degrees a second): 0 (silent) below the quietest spin.
    static float PitchFor(float angularVelocity, float minAngularVelocityForAudio);

    void Start() override;
    void FixedUpdate() override;
    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnPointerUp(engine::ui::PointerEventData& e) override;
    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    engine::Routine Stopper();

private:
    engine::Vec2 FromPivot() const;
};
