/*
 * Holds a mutex-guarded list of callbacks that threads post to and Pump runs in posting order.
 */
#include "engine/core/MainThreadQueue.h"

namespace engine {
namespace {
std::mutex g_mutex;
std::vector<std::function<void()>> g_work;
} // namespace

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(g_mutex);
    g_work.push_back(std::move(work));
}

int MainThreadQueue::Pump() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(g_mutex);
        // Taking the batch under the lock but running it outside lets a callback call Post without
        // deadlocking.
        batch.swap(g_work);
    }
    for (auto& work : batch) work();
    return static_cast<int>(batch.size());
}

bool MainThreadQueue::Empty() {
    std::lock_guard lock(g_mutex);
    return g_work.empty();
}

void MainThreadQueue::Clear() {
    std::lock_guard lock(g_mutex);
    g_work.clear();
}

} // namespace engine
