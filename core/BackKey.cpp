#include "core/BackKey.h"

namespace KidsAppPlugin {
// Input reading arrives with the engine's input module.
bool BackKeyWentDown() { return false; }
bool BackKeyHeld() { return false; }
} // namespace KidsAppPlugin
