/*
 * Passes each message unchanged to the app plugin's log and keeps no state.
 */
#include "RyxBase/Core/Scripts/ComponentLogger.h"

#include "core/Log.h"

namespace RyxBase::Core::Scripts {

void ComponentLogger::Log(const std::string& message) { KidsAppPlugin::Modules::Misc::Log::Print(message); }

} // namespace RyxBase::Core::Scripts
