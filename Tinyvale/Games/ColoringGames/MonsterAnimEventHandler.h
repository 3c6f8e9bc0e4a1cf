#pragma once
#include <functional>

#include "engine/anim/AnimationEvents.h"
#include "engine/core/Component.h"

namespace ColoringGames::Common::Scripts {

// On a monster's animated object: hears the event at the end of the victory clip. The way back to the
// idle clip is the animator's own transition; this only tells whoever listens.
class MonsterAnimEventHandler : public engine::Component, public engine::IAnimationEventReceiver {
public:
    static constexpr const char* kVictoryCompleteEvent = "OnVictoryAnimationComplete";

    std::function<void()> OnVictoryAnimationCompleteAction;

    void OnVictoryAnimationComplete();
    bool OnAnimationEvent(const std::string& function, const engine::AnimationEventArgs& args) override;
};

} // namespace ColoringGames::Common::Scripts
