#pragma once
#include <functional>
#include <memory>

namespace engine {

// Main-thread callbacks of the local services, run on a later frame: after `seconds` of unscaled
// engine time, or on the next frame for 0. They belong to the running engine and are dropped with it.
// Called on a service worker thread, the call hops to the main thread first (one frame later).
class DelayedCalls {
public:
    static void Post(float seconds, std::function<void()> work);
    // The same, dropped if `owner` is gone by then (a service replaced or destroyed meanwhile).
    static void PostWhileAlive(float seconds, std::weak_ptr<void> owner, std::function<void()> work) {
        Post(seconds, [owner = std::move(owner), work = std::move(work)] {
            if (!owner.expired()) work();
        });
    }
    static int Pending();
};

} // namespace engine
