#pragma once
#include <string>

#include "engine/anim/AnimationEvents.h"
#include "engine/core/Component.h"

namespace KidsAppPlugin {

// On the transition animation: its events report when the closing animation starts and when it has
// covered the screen.
class SceneTransitionEventHandler : public engine::Component, public engine::IAnimationEventReceiver {
public:
    static inline bool IsLoadAnimationComplete = false;

    void Awake() override { IsLoadAnimationComplete = false; }
    void OnLoadingAnimationStart();
    void OnLoadingAnimationComplete();
    bool OnAnimationEvent(const std::string& function, const engine::AnimationEventArgs& args) override;
};

} // namespace KidsAppPlugin
