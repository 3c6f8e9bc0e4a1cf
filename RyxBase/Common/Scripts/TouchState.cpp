/*
 * Answers each question by polling the engine's input at the moment of the call, with mouse button
 * 0 and touches counting equally; no state is kept.
 */
#include "RyxBase/Common/Scripts/TouchState.h"

#include "engine/input/Input.h"

namespace Tinyvale::Games::Common::Scripts {

bool TouchState::WentDown() {
    if (engine::Input::GetMouseButtonDown(0)) return true;
    for (const engine::Touch& t : engine::Input::touches())
        if (t.phase == engine::TouchPhase::Began) return true;
    return false;
}

bool TouchState::Held() { return engine::Input::GetMouseButton(0) || engine::Input::touchCount() > 0; }

} // namespace Tinyvale::Games::Common::Scripts
