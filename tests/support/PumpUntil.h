#pragma once
#include "engine/core/MainThreadQueue.h"

#include <chrono>
#include <functional>
#include <thread>

namespace testsupport {

// Pumps the main-thread queue until done() holds or the time-out passes; returns done().
inline bool PumpUntil(const std::function<bool()>& done, double timeoutSeconds = 5.0) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    for (;;) {
        engine::MainThreadQueue::Pump();
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Pumps for a while regardless, to show that something does not happen.
inline void PumpFor(double seconds) {
    PumpUntil([] { return false; }, seconds);
}

} // namespace testsupport
