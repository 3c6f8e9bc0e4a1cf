#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/routine/Routine.h"

namespace RyxBase::GameUtils::Scripts {

struct CounterValueEvent {
    int value = 0;
    engine::BindableEvent<> onValueReached;
};

// An integer that games count up, with events at chosen values and when a target is reached.
class Counter : public engine::Component {
public:
    int currValue = 0;
    // Template data.
    int targetValue = 3;
    float targetReachedDelay = 0;
    engine::BindableEvent<int> onValueIncreased; // with the new total
    engine::BindableEvent<int> onTargetReached;
    std::vector<CounterValueEvent> onValueReachedEvents;

    // The target event fires on every increase that leaves the total at or over the target (each after
    // its own delay, with the total current then); the counter never resets itself.
    void IncreaseValueBy(int value);

private:
    engine::Routine RaiseTargetReachedAfterDelay();
};

} // namespace RyxBase::GameUtils::Scripts
