#include "core/ServicesInitHandler.h"

#include "core/RemoteConfigManager.h"
#include "engine/core/Log.h"
#include "engine/services/CrashReporter.h"
#include "engine/services/ServicesCore.h"

void ServicesInitHandler::Init() {
    // The manager is looked up here, on the main thread; the workers keep only its shared fields.
    RemoteConfigManager* manager = RemoteConfigManager::Instance();
    if (!manager) {
        engine::Log::Error("Services start-up: no RemoteConfigManager in the scene; remote values keep their in-code defaults");
        return;
    }
    std::shared_ptr<RemoteConfigManager::Fields> fields = manager->fields();
    if (fields->chainStarted.exchange(true)) {
        engine::Log::Warning("Services start-up was asked for again; ignored");
        return;
    }
    engine::ServicesCore::CheckAndFixDependenciesAsync().ContinueWith([fields](engine::Task<engine::DependencyStatus> task) {
        engine::DependencyStatus status = task.IsCompletedSuccessfully() ? task.Result() : engine::DependencyStatus::UnavailableOther;
        if (status != engine::DependencyStatus::Available) {
            engine::Log::Error(std::string("Could not resolve all service dependencies: ") + engine::DependencyStatusName(status));
            // The app goes on with its in-code defaults rather than waiting for a flag that never comes.
            fields->isServicesInitialized = true;
            return;
        }
        engine::Log::Info("Service dependencies are available.");
        [[maybe_unused]] engine::AppInstance app = engine::ServicesCore::DefaultInstance();
        engine::CrashReporter::SetReportUncaughtExceptionsAsFatal(true);
        RemoteConfigManager::InitializeServices(fields);
    });
}
