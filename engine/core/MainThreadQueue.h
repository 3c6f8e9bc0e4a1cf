#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work posted from other threads (web transfers, service continuations) runs here,
// on the main thread, when the main loop pumps the queue once a frame.
class MainThreadQueue {
public:
    static void Post(std::function<void()> work);
    // Runs everything posted so far; work posted while pumping waits for the next pump.
    static int Pump();
    static bool Empty();
    static void Clear();
};

} // namespace engine
