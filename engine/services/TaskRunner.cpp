/*
 * Runs queued work on two detached threads that share one queue and one map of delayed work,
 * ordered by due time, under one mutex. A worker moves due timers into the queue, runs the front
 * item unlocked, and when none is left sleeps until it is woken or the nearest timer falls due.
 */
#include "engine/services/TaskRunner.h"

#include "engine/core/Log.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;
thread_local bool t_isWorker = false;

struct Runner {
    std::mutex m;
    std::condition_variable wake, idle;
    std::deque<std::function<void()>> queue;
    std::multimap<Clock::time_point, std::function<void()>> timers;
    // Items being run right now; the queue is already empty while the last one runs, so WaitIdle
    // checks both.
    int busy = 0;

    Runner() {
        // Detached and never joined: the runner lives until the process ends, so no static
        // destructor can pull the queue away from a worker that is still running.
        for (int i = 0; i < 2; ++i) std::thread([this] { Loop(); }).detach();
    }

    void Loop() {
        t_isWorker = true;
        std::unique_lock lock(m);
        while (true) {
            auto now = Clock::now();
            while (!timers.empty() && timers.begin()->first <= now) {
                queue.push_back(std::move(timers.begin()->second));
                timers.erase(timers.begin());
            }
            if (!queue.empty()) {
                auto work = std::move(queue.front());
                queue.pop_front();
                ++busy;
                // Work may itself call Run or RunAfter, which take this mutex, so it must be
                // released first.
                lock.unlock();
                // An exception that left the thread's function would end the process.
                try {
                    work();
                } catch (const std::exception& e) {
                    Log::Error(std::string("A background task failed: ") + e.what());
                } catch (...) {
                    Log::Error("A background task failed");
                }
                lock.lock();
                --busy;
                idle.notify_all();
                // Looks at timers and queue again before sleeping, as a notification sent while
                // this worker was busy is not kept.
                continue;
            }
            if (timers.empty()) {
                wake.wait(lock);
            } else {
                // A copy: another worker may take that timer while this one sleeps.
                Clock::time_point due = timers.begin()->first;
                wake.wait_until(lock, due);
            }
        }
    }
};

Runner& TheRunner() {
    static Runner* runner = new Runner;
    return *runner;
}

} // namespace

void TaskRunner::Run(std::function<void()> work) {
    if (!work) return;
    auto& r = TheRunner();
    {
        std::lock_guard lock(r.m);
        r.queue.push_back(std::move(work));
    }
    r.wake.notify_one();
}

void TaskRunner::RunAfter(double seconds, std::function<void()> work) {
    if (!work) return;
    auto& r = TheRunner();
    auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds < 0 ? 0 : seconds));
    {
        std::lock_guard lock(r.m);
        r.timers.emplace(due, std::move(work));
    }
    // Sleepers may be waiting for a later timer or for none, so they wake to work out the nearest
    // again.
    r.wake.notify_all();
}

bool TaskRunner::IsWorkerThread() { return t_isWorker; }

bool TaskRunner::WaitIdle(double timeoutSeconds) {
    auto& r = TheRunner();
    std::unique_lock lock(r.m);
    return r.idle.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                           [&] { return r.queue.empty() && r.busy == 0; });
}

} // namespace engine
