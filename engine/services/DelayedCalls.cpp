/*
 * Runs callbacks on the main thread once a given span of unscaled engine time has passed. Post
 * sorts requests by thread and delay: worker threads are sent through MainThreadQueue, zero delays
 * go straight to that queue, and the rest wait in an engine system that is created on first use.
 * That system looks through its list in each EarlyUpdate and is touched only from the main thread,
 * so it holds no lock.
 */
#include "engine/services/DelayedCalls.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Time.h"
#include "engine/services/TaskRunner.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

class DelayedCallSystem : public EngineSystem {
public:
    struct Call {
        double due;
        uint64_t order;
        std::function<void()> work;
    };
    void Add(double due, std::function<void()> work) { calls_.push_back({due, next_++, std::move(work)}); }
    int Count() const { return static_cast<int>(calls_.size()); }

    // Due calls are moved out of the list before any of them runs, because a callback may post
    // again and so grow calls_, which would invalidate an iterator over it. A call added that way
    // waits for a later update.
    void EarlyUpdate() override {
        double now = Time::unscaledTime();
        std::vector<Call> due;
        for (auto it = calls_.begin(); it != calls_.end();) {
            // The small tolerance keeps rounding in the summed times from pushing a call back by a
            // frame.
            if (it->due <= now + 1e-6) {
                due.push_back(std::move(*it));
                it = calls_.erase(it);
            } else {
                ++it;
            }
        }
        // Calls that fell due in the same frame run by due time, and equal times keep their
        // posting order. If 2.0, 1.5 and 2.0 are all due, the 1.5 runs first, then the two 2.0
        // calls as posted.
        std::stable_sort(due.begin(), due.end(), [](const Call& a, const Call& b) { return a.due < b.due; });
        for (auto& c : due) c.work();
    }
    void OnShutdown() override { calls_.clear(); }

private:
    std::vector<Call> calls_;
    uint64_t next_ = 0;
};

std::shared_ptr<DelayedCallSystem> System() {
    Engine* engine = Engine::Instance();
    if (!engine) return nullptr;
    auto system = engine->GetSystem<DelayedCallSystem>();
    if (!system) {
        system = std::make_shared<DelayedCallSystem>();
        engine->AddSystem(system, -1000);
    }
    return system;
}

} // namespace

void DelayedCalls::Post(float seconds, std::function<void()> work) {
    if (!work) return;
    // From a service's worker thread: hop to the main thread first, the timer lives there.
    if (TaskRunner::IsWorkerThread()) {
        // The delay is counted from when the main thread runs this hop, not from the worker's
        // call.
        MainThreadQueue::Post([seconds, work = std::move(work)]() mutable { Post(seconds, std::move(work)); });
        return;
    }
    if (seconds <= 0) {
        MainThreadQueue::Post(std::move(work));
        return;
    }
    auto system = System();
    if (!system) {
        Log::Warning("A delayed service callback was posted with no engine running; it runs at the next pump");
        MainThreadQueue::Post(std::move(work));
        return;
    }
    system->Add(Time::unscaledTime() + seconds, std::move(work));
}

int DelayedCalls::Pending() {
    // Looks the system up without creating it, unlike System(). Calls handed to MainThreadQueue
    // aren't counted.
    auto system = Engine::Instance() ? Engine::Instance()->GetSystem<DelayedCallSystem>() : nullptr;
    return system ? system->Count() : 0;
}

} // namespace engine
