#include "core/AppInfoHandler.h"

#include "core/RemoteConfigManager.h"
#include "engine/core/Log.h"

bool AppInfoHandler::IsCountryRussia() {
    RemoteConfigManager* manager = RemoteConfigManager::Instance();
    bool value = manager && manager->IsCountryRussia();
    engine::Log::Info(std::string("AppInfoHandler.IsRussia") + (value ? "True" : "False"));
    return value;
}
