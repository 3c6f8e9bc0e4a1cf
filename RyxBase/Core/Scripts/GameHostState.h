#pragma once
#include <functional>

namespace RyxBase::Core::Scripts {

// What the framework needs to know of the game screen that hosts it. The host sets the query; with no
// host (tests, samples) the exit popup never shows.
struct GameHostState {
    static inline std::function<bool()> isExitPopupShowing;
    static bool IsExitPopupShowing() { return isExitPopupShowing && isExitPopupShowing(); }
};

} // namespace RyxBase::Core::Scripts
