/*
 * Keeps one replaceable callback in a function-local static and runs it on each notification.
 * Setting an empty function removes the hook, so later calls take the logging path again.
 */
#include "shell/GameScreen/RateUsCounterSeam.h"

#include "engine/core/Log.h"

namespace RateUsCounterSeam {
namespace {
std::function<void()>& Hook() {
    static std::function<void()> hook;
    return hook;
}
} // namespace

void SetNotifyGameComplete(std::function<void()> hook) { Hook() = std::move(hook); }

void NotifyGameComplete() {
    if (Hook()) {
        Hook()();
        return;
    }
    static bool told = false;
    if (!told) engine::Log::Info("No rate-us counter installed; finished games are not counted");
    told = true;
}
} // namespace RateUsCounterSeam
