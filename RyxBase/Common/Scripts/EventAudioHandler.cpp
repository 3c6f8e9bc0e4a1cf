/*
 * Looks up a clip by its position in the component's list and passes it to the plugin manager for
 * playback.
 */
#include "RyxBase/Common/Scripts/EventAudioHandler.h"

#include <string>

#include "core/PluginManager.h"
#include "engine/core/Log.h"

namespace Tinyvale::Games::Common::Scripts {

void EventAudioHandler::PlayAudio(int index) {
    if (index < 0 || index >= static_cast<int>(_audioClips.size())) {
        engine::Log::Warning("EventAudioHandler: no clip at index " + std::to_string(index));
        return;
    }
    // With no plugin manager the call ends silently; only a bad index is logged.
    if (auto* app = PluginManager::Instance()) app->PlaySound(_audioClips[static_cast<size_t>(index)]);
}

} // namespace Tinyvale::Games::Common::Scripts
