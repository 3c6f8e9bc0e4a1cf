#pragma once
#include <functional>

namespace engine {

// Main-thread callbacks of the local services, run on a later frame: after `seconds` of unscaled
// engine time, or on the next frame for 0. They belong to the running engine and are dropped with it.
// Main thread only; other threads go through MainThreadQueue.
class DelayedCalls {
public:
    static void Post(float seconds, std::function<void()> work);
    static int Pending();
};

} // namespace engine
