/*
 * Adds to a running total and raises its events in a fixed order: the increase, entries for
 * matching values, then the target, at once or through a delay coroutine.
 */
#include "RyxBase/GameUtils/Scripts/Counter.h"

namespace RyxBase::GameUtils::Scripts {

void Counter::IncreaseValueBy(int value) {
    currValue += value;
    onValueIncreased.Invoke(currValue);
    // Only an exact landing counts: going from 2 to 4 skips an entry for 3.
    for (auto& entry : onValueReachedEvents)
        if (entry.value == currValue) entry.onValueReached.Invoke();
    if (currValue < targetValue) return;
    if (targetReachedDelay == 0) onTargetReached.Invoke(currValue);
    else StartCoroutine(RaiseTargetReachedAfterDelay());
}

engine::Routine Counter::RaiseTargetReachedAfterDelay() {
    co_await engine::WaitForSeconds(targetReachedDelay);
    onTargetReached.Invoke(currValue);
}

} // namespace RyxBase::GameUtils::Scripts
