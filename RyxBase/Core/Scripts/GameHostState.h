#pragma once
#include "engine/input/Input.h"

namespace RyxBase::Core::Scripts {

// What the framework needs to know of the game screen that hosts it. The host pauses play while its exit
// popup shows by routing pointers away from the game (engine::Input::SetPointersPaused); per-frame work
// that no touch drives (tilt steering, say) asks here. With no host (tests, samples) it never shows.
struct GameHostState {
    static bool IsExitPopupShowing() { return engine::Input::pointersPaused(); }
};

} // namespace RyxBase::Core::Scripts
