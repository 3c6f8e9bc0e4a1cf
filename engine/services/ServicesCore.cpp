/*
 * Answers the dependency check from a scripted status if one is set, else from a setting. The
 * check is queued on a worker, which copies the script under the mutex and completes the returned
 * task. A status scripted after the call but before the worker reads it still counts.
 */
#include "engine/services/ServicesCore.h"

#include "engine/core/Log.h"
#include "engine/platform/AppConfig.h"
#include "engine/platform/Device.h"

#include <mutex>

namespace engine {
namespace {
std::mutex g_mutex;
std::optional<DependencyStatus> g_scripted;

constexpr DependencyStatus kAll[] = {
    DependencyStatus::Available,          DependencyStatus::UnavailableDisabled,
    DependencyStatus::UnavailableInvalid, DependencyStatus::UnavailableMissing,
    DependencyStatus::UnavailablePermission, DependencyStatus::UnavailableUpdateRequired,
    DependencyStatus::UnavailableUpdating, DependencyStatus::UnavailableOther,
};

// Compares the setting with each status name exactly, case included; a name that fits none is
// logged and counts as Available.
DependencyStatus FromSettings() {
    std::string name = AppConfig::GetString("services.dependencyStatus", "Available");
    for (auto s : kAll)
        if (name == DependencyStatusName(s)) return s;
    Log::Warning("Setting services.dependencyStatus names no status; Available is used");
    return DependencyStatus::Available;
}
} // namespace

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdateRequired: return "UnavailableUpdateRequired";
    case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached only by a value cast from outside the enumerators.
    return "UnavailableOther";
}

Task<DependencyStatus> ServicesCore::CheckAndFixDependenciesAsync() {
    TaskCompletionSource<DependencyStatus> tcs;
    // The copy of tcs shares its state with the task returned below, so the result gets there even
    // after this function has ended.
    TaskRunner::Run([tcs]() mutable {
        std::optional<DependencyStatus> scripted;
        {
            std::lock_guard lock(g_mutex);
            scripted = g_scripted;
        }
        tcs.SetResult(scripted ? *scripted : FromSettings());
    });
    return tcs.GetTask();
}

// An empty optional drops the script, and later checks read the setting again.
void ServicesCore::SetScriptedStatus(std::optional<DependencyStatus> status) {
    std::lock_guard lock(g_mutex);
    g_scripted = status;
}

AppInstance ServicesCore::DefaultInstance() { return {"[DEFAULT]", Device::AppIdentifier()}; }

} // namespace engine
