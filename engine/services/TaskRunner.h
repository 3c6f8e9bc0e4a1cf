#pragma once
#include <functional>

namespace engine {

// A couple of worker threads on which service tasks and their continuations run, the way the
// outside SDKs complete their tasks off the main thread. Work must not block waiting for other work.
class TaskRunner {
public:
    static void Run(std::function<void()> work);
    // Runs `work` on a worker once `seconds` of real time have passed (time-outs of outside calls).
    static void RunAfter(double seconds, std::function<void()> work);
    static bool IsWorkerThread();
    // Waits until nothing is queued or running (delayed work not counted), at most `timeoutSeconds`.
    // For tests and shutdown; true when idle.
    static bool WaitIdle(double timeoutSeconds);
};

} // namespace engine
