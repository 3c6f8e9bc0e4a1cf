/*
 * Plays the sound chosen in the asset through the app object; without one, only the log line
 * appears.
 */
#include "core/Common/DataAssets/CommonSoundsSO.h"

#include "core/PluginManager.h"
#include "engine/core/Log.h"

namespace Tinyvale::MainApp::Scripts::Common::DataAssets {

void CommonSoundsSO::PlaySound() const {
    engine::Log::Info("play button sound");
    if (PluginManager* app = PluginManager::Instance()) app->PlaySound(_commonSound);
}

} // namespace Tinyvale::MainApp::Scripts::Common::DataAssets
