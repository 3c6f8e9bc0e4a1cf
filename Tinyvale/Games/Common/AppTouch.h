#pragma once
#include "core/PluginManager.h"

namespace Tinyvale::Games {

// The screen's shared touch hold (a switch, not a counter; released when the screen unloads);
// nothing when the app object is absent.
inline void BlockAppTouch(bool value) {
    if (auto* app = PluginManager::Instance()) app->BlockTouch(value);
}

// `owner`'s own touch hold: it goes when the owner is destroyed, and other holds keep theirs.
inline void BlockAppTouch(const engine::Object* owner, bool value) {
    if (!owner) return;
    if (auto* app = PluginManager::Instance()) app->BlockTouch(owner, value);
}

} // namespace Tinyvale::Games
