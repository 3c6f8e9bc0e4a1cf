#include "core/Log.h"

#include <string>

#include "core/PluginManager.h"
#include "engine/core/Log.h"

namespace KidsAppPlugin::Modules::Misc {

namespace {
void Write(engine::LogLevel level, const char* prefix, std::string_view msg) {
    PluginManager* app = PluginManager::Instance();
    if (!app || !app->showLog) return;
    engine::Log::Write(level, std::string(prefix).append(msg));
}
} // namespace

void Log::Print(std::string_view msg) { Write(engine::LogLevel::Info, "Developer Logs: ", msg); }
void Log::PrintWarning(std::string_view msg) { Write(engine::LogLevel::Warning, "Developer WarningLogs: ", msg); }
void Log::PrintError(std::string_view msg) { Write(engine::LogLevel::Error, "Developer ErrorLogs: ", msg); }

} // namespace KidsAppPlugin::Modules::Misc
