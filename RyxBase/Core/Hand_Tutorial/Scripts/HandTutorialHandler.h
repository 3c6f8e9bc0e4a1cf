#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
} // namespace engine

namespace RyxBase::Core::Hand_Tutorial::Scripts {

// Stored in template data: the values must not change.
enum class HandTutorialType { Tap = 0, Drag = 1 };

// One hint step.
struct HandAnimation {
    HandTutorialType handTutorialType = HandTutorialType::Tap;
    engine::Ref<engine::Transform> fromPositionTransform; // where the tap happens or the drag starts
    engine::Ref<engine::Transform> toPositionTransform;   // where the drag ends
    float duration = 1;                                    // seconds of the drag move
};

// A hand that plays tap and drag hint steps one at a time. The hand's animated object (the first child
// of its first child) answers the "TAP" and "DOWN" triggers.
class HandTutorialHandler : public engine::Component {
public:
    static constexpr const char* TapTrigger = "TAP";
    static constexpr const char* DownTrigger = "DOWN";
    static constexpr float kPressSeconds = 0.3f;
    static constexpr float kRestSeconds = 1.f;

    // Template data.
    std::vector<HandAnimation> handAnimations;
    engine::Ref<engine::GameObject> touchPanel;

    void Awake() override;

    void PlayTutorial(const HandAnimation& step);
    void PlayNextTutorial();
    void HideTutorial();
    void TapAt(engine::Vec3 position);
    engine::Routine Drag(engine::Vec3 from, engine::Vec3 to, float duration);

    int counter() const { return counter_; }
    engine::GameObject* animatedHand() const;

private:
    void StopDragLoop();

    engine::Ref<engine::Transform> handTransform;
    engine::Ref<engine::Animator> handAnimator;
    int counter_ = 0;
    engine::Coroutine routine;
};

} // namespace RyxBase::Core::Hand_Tutorial::Scripts
