#pragma once
#include "core/PluginManager.h"

namespace Tinyvale::Games {

// The app-wide touch block (a switch, not a counter); nothing when the app object is absent.
inline void BlockAppTouch(bool value) {
    if (auto* app = PluginManager::Instance()) app->BlockTouch(value);
}

} // namespace Tinyvale::Games
