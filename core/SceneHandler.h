#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"

namespace engine {
class Animator;
}

namespace KidsAppPlugin {

// Every change of screen: blocks touch, closes the transition over the old scene, loads the new one
// in its place and opens the transition again. Lives on the persistent app object, so its routines
// outlast the scene change.
class SceneHandler : public engine::Component {
public:
    // What RevealScene hands back: OnStart when the opening begins, OnEnd once touch is free again.
    class SceneEvent {
    public:
        engine::Event<> OnStart;
        engine::Event<> OnEnd;
    };

    static constexpr float TRANSITION_DURATION = 0.45f;
    // A scene that has not revealed itself this long after loading is revealed anyway.
    static constexpr float REVEAL_TIMEOUT = 10.f;
    // The opening does not wait longer than this for the closing animation's end.
    static constexpr float CLOSE_ANIMATION_TIMEOUT = 3.f;

    engine::Ref<engine::GameObject> transitionObj;
    engine::Ref<engine::Animator> transitionAnimator;
    std::string closeAnimLabel;
    std::string revealAnimLabel;

    void Start() override;
    // Its routines stop with it; a later switch must not be refused for one that can no longer end.
    void OnDisable() override;

    // With automatic reveal.
    void SwitchScene(int sceneNo);
    // The loaded scene calls RevealScene once it is ready.
    void SwitchSceneAndWait(int sceneNo);
    std::shared_ptr<SceneEvent> RevealScene();

    // From the first block to the loaded scene.
    bool IsSwitching() const { return switching_; }
    // Loaded, covered, and waiting for the scene to reveal itself.
    bool IsAwaitingReveal() const { return awaitingReveal_; }

private:
    void StartSwitch(int sceneNo, bool autoReveal);
    engine::Routine Switch(int sceneNo, bool autoReveal);
    engine::Routine Reveal(std::shared_ptr<SceneEvent> event);
    engine::Routine RevealWatchdog(int sceneNo);
    void PlayTransition(const std::string& state);
    // The switch's own touch hold, from its start to the end of the new screen's reveal.
    void HoldTouch(bool value);

    bool switching_ = false;
    bool awaitingReveal_ = false;
    int switchingTo_ = -1;
    engine::Coroutine watchdog_;
    std::vector<engine::Coroutine> reveals_;
};

} // namespace KidsAppPlugin
