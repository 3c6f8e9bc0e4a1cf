#pragma once
#include <functional>

// The rate-us prompt's game counter lives with the rating prompts, which are not part of the app
// yet. The game host reports every finished game here; the rating prompts install the hook.
namespace RateUsCounterSeam {
void SetNotifyGameComplete(std::function<void()> hook);
// Runs the hook; without one the game is not counted (one log line per run says so).
void NotifyGameComplete();
} // namespace RateUsCounterSeam
