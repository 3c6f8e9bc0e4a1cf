#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace Library::Extensions {

// Delayed and conditional calls owned by a component: they never run once its object is
// deactivated or destroyed.
class BehaviourExtensions {
public:
    // Calls action (when set) on the first frame after `delay` seconds of game time, never inside this call.
    static void Invoke(engine::Component* mb, std::function<void()> action, float delay);
    // Tests func once a frame from the next frame on and calls action once it holds; the handle stops it.
    static engine::Coroutine WaitUntilAndInvoke(engine::Component* behaviour, std::function<bool()> func,
                                                std::function<void()> action);

private:
    static engine::Routine InvokeRoutine(std::function<void()> action, float delay);
    static engine::Routine _WaitForAndInvoke(std::function<bool()> func, std::function<void()> action);
};

} // namespace Library::Extensions
