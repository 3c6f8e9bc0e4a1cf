#pragma once

namespace KidsAppPlugin {
// The back key (Escape on a desktop) went down this frame.
bool BackKeyWentDown();
// The back key is held down.
bool BackKeyHeld();
} // namespace KidsAppPlugin
