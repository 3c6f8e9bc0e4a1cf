#include "engine/core/BackgroundJob.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <exception>
#include <string>
#include <thread>

#include "engine/core/Log.h"

namespace engine {

void BackgroundJob::Run() {
    int expected = kQueued;
    if (!state_.compare_exchange_strong(expected, kRunning, std::memory_order_acq_rel)) return;
    try {
        Execute();
    } catch (const std::exception& e) {
        Log::Error(std::string("A background job failed: ") + e.what());
    } catch (...) {
        Log::Error("A background job failed");
    }
    {
        std::lock_guard lock(mutex_);
        state_.store(kDone, std::memory_order_release);
    }
    done_.notify_all();
}

void BackgroundJob::Wait() {
    if (Done()) return;
    Run();
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return Done(); });
}

namespace {

struct Pool {
    std::mutex m;
    std::condition_variable wake, idle;
    std::deque<std::shared_ptr<BackgroundJob>> queue;
    int busy = 0;

    Pool() {
        // Few threads: the software rasteriser and the main thread want cores too. Detached, like the
        // service runner's, so no static destructor pulls the queue from under a thread at exit.
        unsigned cores = std::max(2u, std::thread::hardware_concurrency());
        int threads = static_cast<int>(std::min(3u, cores - 1));
        for (int i = 0; i < threads; ++i) std::thread([this] { Loop(); }).detach();
    }

    void Loop() {
        std::unique_lock lock(m);
        for (;;) {
            wake.wait(lock, [this] { return !queue.empty(); });
            auto job = std::move(queue.front());
            queue.pop_front();
            ++busy;
            lock.unlock();
            job->Run();
            job.reset();
            lock.lock();
            --busy;
            idle.notify_all();
        }
    }
};

Pool* g_pool = nullptr;

// At exit nothing new starts and the jobs running end before the statics they read (the art
// registry, the font library) are torn down.
void DrainAtExit() { BackgroundWork::Drain(5); }

Pool& ThePool() {
    static Pool* pool = [] {
        g_pool = new Pool;
        std::atexit(DrainAtExit);
        return g_pool;
    }();
    return *pool;
}

} // namespace

void BackgroundWork::Submit(std::shared_ptr<BackgroundJob> job) {
    if (!job) return;
    Pool& p = ThePool();
    {
        std::lock_guard lock(p.m);
        p.queue.push_back(std::move(job));
    }
    p.wake.notify_one();
}

bool BackgroundWork::WaitIdle(double timeoutSeconds) {
    Pool& p = ThePool();
    std::unique_lock lock(p.m);
    return p.idle.wait_for(lock, std::chrono::duration<double>(timeoutSeconds), [&p] { return p.queue.empty() && p.busy == 0; });
}

bool BackgroundWork::Drain(double timeoutSeconds) {
    if (!g_pool) return true;
    Pool& p = *g_pool;
    std::unique_lock lock(p.m);
    p.queue.clear();
    return p.idle.wait_for(lock, std::chrono::duration<double>(timeoutSeconds), [&p] { return p.busy == 0; });
}

} // namespace engine
