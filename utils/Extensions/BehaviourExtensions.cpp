/*
 * Starts small coroutines on the caller's component that wait for a delay or a condition and then
 * run the action. The public methods check the component first, and the private routines do the
 * waiting.
 */
#include "utils/Extensions/BehaviourExtensions.h"

#include "engine/core/Log.h"

namespace Library::Extensions {

void BehaviourExtensions::Invoke(engine::Component* mb, std::function<void()> action, float delay) {
    if (!engine::IsAlive(mb)) {
        engine::Log::Error("BehaviourExtensions.Invoke without a live component");
        return;
    }
    mb->StartCoroutine(InvokeRoutine(std::move(action), delay));
}

engine::Coroutine BehaviourExtensions::WaitUntilAndInvoke(engine::Component* behaviour, std::function<bool()> func,
                                                          std::function<void()> action) {
    if (!engine::IsAlive(behaviour) || !func || !action) {
        engine::Log::Error("BehaviourExtensions.WaitUntilAndInvoke needs a live component, a condition and an action");
        // An empty handle tells the caller that nothing was started.
        return {};
    }
    return behaviour->StartCoroutine(_WaitForAndInvoke(std::move(func), std::move(action)));
}

// Takes the action by value, so the coroutine still owns it after Invoke has returned.
engine::Routine BehaviourExtensions::InvokeRoutine(std::function<void()> action, float delay) {
    co_await engine::WaitForSeconds(delay);
    if (action) action();
}

engine::Routine BehaviourExtensions::_WaitForAndInvoke(std::function<bool()> func, std::function<void()> action) {
    engine::WaitUntil condition(std::move(func)); // named: see ReadOperation on co_await temporaries
    co_await condition;
    // No test for an empty action here: WaitUntilAndInvoke has already refused one.
    action();
}

} // namespace Library::Extensions
