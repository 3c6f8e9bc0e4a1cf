/*
 * Turns named animation events into the static flag that SceneHandler's reveal polls before it
 * opens the transition.
 */
#include "core/SceneTransitionEventHandler.h"

#include "engine/core/Log.h"

namespace KidsAppPlugin {

void SceneTransitionEventHandler::OnLoadingAnimationStart() {
    engine::Log::Info("OnLoadingAnimationStart");
    IsLoadAnimationComplete = false;
}

void SceneTransitionEventHandler::OnLoadingAnimationComplete() {
    engine::Log::Info("OnLoadingAnimationComplete");
    IsLoadAnimationComplete = true;
}

// Names must match exactly; for an unknown one the flag stays as it was and false tells the caller
// it was not handled.
bool SceneTransitionEventHandler::OnAnimationEvent(const std::string& function, const engine::AnimationEventArgs&) {
    if (function == "OnLoadingAnimationStart") OnLoadingAnimationStart();
    else if (function == "OnLoadingAnimationComplete") OnLoadingAnimationComplete();
    else return false;
    return true;
}

} // namespace KidsAppPlugin
