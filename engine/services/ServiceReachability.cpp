/*
 * Answers network reachability through an installed check, which is copied under the lock but run
 * outside it, so it may itself call Set or Reachable's other users.
 */
#include "engine/services/ServiceReachability.h"

#include <mutex>

namespace engine {
namespace {
std::mutex g_mutex;
std::function<bool()> g_reachable;
} // namespace

void ServiceReachability::Set(std::function<bool()> reachable) {
    std::lock_guard lock(g_mutex);
    g_reachable = std::move(reachable);
}

bool ServiceReachability::Reachable() {
    std::function<bool()> check;
    {
        std::lock_guard lock(g_mutex);
        check = g_reachable;
    }
    return !check || check();
}

} // namespace engine
