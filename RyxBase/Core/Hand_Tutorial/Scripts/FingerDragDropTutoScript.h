#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {
class Animator;
class Transform;
} // namespace engine

// A hand that shows a drag from a start object to an end object, over and over (or once, ending in a
// rub at the end object).
class FingerDragDropTutoScript : public engine::Component {
public:
    // Template data.
    engine::Ref<engine::Transform> startTransform;
    engine::Ref<engine::Transform> endTransform;
    float handMoveTime = 1;
    float pauseTime = 0.5f;
    float tapWaitTime = 0.5f;
    std::vector<std::string> animStates; // [0] at the start object, [1] during the move
    engine::Ref<engine::Animator> anim;
    bool doRubAtEndPos = false;

    void ShowTuto();
    void ChangeEndTarget(engine::Transform* target) { endTransform = target; }
    void ChangeStartTarget(engine::Transform* target) { startTransform = target; }
    void ChangeStartPos(engine::Transform* start);
    void ResetMethod();
    void StartTutorial() {}

private:
    engine::Routine DragLoop();
    engine::Tween moveTween;
};
