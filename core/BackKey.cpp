#include "core/BackKey.h"

#include "engine/input/Input.h"

namespace KidsAppPlugin {
// The device back key arrives as Escape.
bool BackKeyWentDown() { return engine::Input::GetKeyDown(engine::KeyCode::Escape); }
bool BackKeyHeld() { return engine::Input::GetKey(engine::KeyCode::Escape); }
} // namespace KidsAppPlugin
