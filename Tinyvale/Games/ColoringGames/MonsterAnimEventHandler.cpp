/*
 * Passes the victory clip's closing event on to the stored action, if one is set, and answers
 * false to events of another name.
 */
#include "Tinyvale/Games/ColoringGames/MonsterAnimEventHandler.h"

namespace ColoringGames::Common::Scripts {

void MonsterAnimEventHandler::OnVictoryAnimationComplete() {
    if (OnVictoryAnimationCompleteAction) OnVictoryAnimationCompleteAction();
}

bool MonsterAnimEventHandler::OnAnimationEvent(const std::string& function, const engine::AnimationEventArgs&) {
    if (function != kVictoryCompleteEvent) return false;
    OnVictoryAnimationComplete();
    return true;
}

} // namespace ColoringGames::Common::Scripts
