/*
 * Drives a slider from a counter's events through coroutines. An increase replaces the running
 * fill with a new one, while reaching the target starts a separate coroutine that waits for the
 * fill, holds, then drains the bar to 0. The shared _smoothFillRoutine handle lets a new fill
 * cancel the old one and lets the reset wait for it.
 */
#include "RyxBase/GameUtils/Scripts/ProgressBar.h"

#include <algorithm>

#include "RyxBase/GameUtils/Scripts/Counter.h"
#include "engine/core/Time.h"
#include "engine/ui/Slider.h"

namespace RyxBase::GameUtils::Scripts {

void ProgressBar::Start() {
    if (!slider || !counter) return;
    slider->minValue = 0;
    slider->maxValue = static_cast<float>(counter->targetValue);
    slider->wholeNumbers = false;
    slider->interactable = false;
    slider->SetValue(0);
    increasedListener_ = counter->onValueIncreased.AddListener(this, [this](int v) { SetValue(v); });
    reachedListener_ = counter->onTargetReached.AddListener(this, [this](int v) { OnTargetReached(v); });
}

void ProgressBar::OnDestroy() {
    if (!counter) return;
    counter->onValueIncreased.RemoveListener(increasedListener_);
    counter->onTargetReached.RemoveListener(reachedListener_);
}

void ProgressBar::StopFill() {
    if (_smoothFillRoutine) StopCoroutine(_smoothFillRoutine);
    _smoothFillRoutine = {};
}

void ProgressBar::SetValue(int value) {
    if (!slider) return;
    StopFill();
    // Starting from the shown value keeps the bar from jumping when increases come quickly:
    // stopped at 1.4 on the way to 2, it goes on from 1.4 to 3.
    _smoothFillRoutine = StartCoroutine(Fill(slider->value(), static_cast<float>(value)));
}

void ProgressBar::OnTargetReached(int) { StartCoroutine(ResetAfterFull()); }

engine::Routine ProgressBar::Fill(float from, float to) {
    float elapsed = 0;
    while (elapsed < animationDuration) {
        elapsed += engine::Time::deltaTime();
        const float t = std::clamp(elapsed / animationDuration, 0.f, 1.f);
        const float k = std::clamp(animationCurve ? animationCurve(t) : t, 0.f, 1.f);
        if (slider) slider->SetValue(from + k * (to - from));
        co_await engine::NextFrame{};
    }
    // Lands exactly on the goal whatever the curve gave at t = 1, and covers a zero duration, when
    // the loop never runs.
    if (slider) slider->SetValue(to);
}

engine::Routine ProgressBar::ResetAfterFull() {
    // The last fill finishes first.
    while (_smoothFillRoutine.IsRunning()) co_await engine::NextFrame{};
    co_await engine::WaitForSeconds(kHoldSeconds);
    if (!slider) co_return;
    // An increase during the hold may have started another fill, which would compete with the
    // drain for the slider.
    StopFill();
    _smoothFillRoutine = StartCoroutine(Fill(slider->value(), 0));
}

} // namespace RyxBase::GameUtils::Scripts
