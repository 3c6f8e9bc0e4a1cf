#pragma once

namespace Tinyvale::Games::Common::Scripts {

// Whether any finger (or the primary mouse button) went down this frame, or is held.
struct TouchState {
    static bool WentDown();
    static bool Held();
};

} // namespace Tinyvale::Games::Common::Scripts
