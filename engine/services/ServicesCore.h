#pragma once
#include <optional>
#include <string>

#include "engine/services/Task.h"

namespace engine {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};
const char* DependencyStatusName(DependencyStatus status);

struct AppInstance {
    std::string name = "[DEFAULT]";
    std::string appId;
};

// The services' common core: the dependency check the other services wait for, and the app
// instance they belong to.
class ServicesCore {
public:
    // Completes on a worker thread with the "services.dependencyStatus" setting (a status name,
    // default Available) unless a test scripted another.
    static Task<DependencyStatus> CheckAndFixDependenciesAsync();
    static void SetScriptedStatus(std::optional<DependencyStatus> status);
    static AppInstance DefaultInstance();
};

} // namespace engine
