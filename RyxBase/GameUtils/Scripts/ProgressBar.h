#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine::ui {
class Slider;
}

namespace RyxBase::GameUtils::Scripts {

class Counter;

// A slider that follows a counter: each increase fills smoothly, and reaching the target holds the full
// bar for a moment and drains it (the counter keeps its total).
class ProgressBar : public engine::Component {
public:
    static constexpr float kHoldSeconds = 2.f;

    // Template data.
    engine::Ref<engine::ui::Slider> slider;
    engine::Ref<Counter> counter;
    float animationDuration = 0.5f;
    // Ease-in-out from (0, 0) to (1, 1) with flat ends.
    std::function<float(float)> animationCurve = [](float t) { return t * t * (3 - 2 * t); };

    void Start() override;
    void OnDestroy() override;

    void SetValue(int value);
    void OnTargetReached(int value);

private:
    engine::Routine Fill(float from, float to);
    engine::Routine ResetAfterFull();
    void StopFill();

    engine::Coroutine _smoothFillRoutine;
    int increasedListener_ = 0, reachedListener_ = 0;
};

} // namespace RyxBase::GameUtils::Scripts
