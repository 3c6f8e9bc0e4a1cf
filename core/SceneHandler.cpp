#include "core/SceneHandler.h"

#include "core/Log.h"
#include "core/PluginManager.h"
#include "core/SceneTransitionEventHandler.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace KidsAppPlugin {

void SceneHandler::Start() {
    if (auto* t = transitionObj.get()) t->SetActive(true);
}

void SceneHandler::OnDisable() {
    switching_ = false;
    awaitingReveal_ = false;
    // The reveal that would have freed touch can no longer run.
    HoldTouch(false);
}

void SceneHandler::HoldTouch(bool value) {
    if (auto* app = PluginManager::Instance()) app->BlockTouch(this, value);
}

void SceneHandler::SwitchScene(int sceneNo) { StartSwitch(sceneNo, true); }

void SceneHandler::SwitchSceneAndWait(int sceneNo) { StartSwitch(sceneNo, false); }

void SceneHandler::StartSwitch(int sceneNo, bool autoReveal) {
    if (!engine::SceneManager::IsRegistered(sceneNo)) {
        engine::Log::Error("Scene switch refused: there is no scene " + std::to_string(sceneNo));
        return;
    }
    // Two loads racing each other would leave either scene half-built; the first switch wins.
    if (switching_) {
        engine::Log::Warning("Scene switch to " + std::to_string(sceneNo) + " refused: the switch to " +
                             std::to_string(switchingTo_) + " is under way");
        return;
    }
    // A reveal still under way belongs to the scene being left: it must not free touch mid-switch.
    for (auto& r : reveals_) StopCoroutine(r);
    reveals_.clear();
    StartCoroutine(Switch(sceneNo, autoReveal));
}

void SceneHandler::PlayTransition(const std::string& state) {
    // A switch asked for before this handler's first frame (a first run's splash) still draws its
    // curtains and hears their end.
    if (auto* t = transitionObj.get()) t->SetActive(true);
    if (auto* a = transitionAnimator.get()) a->Play(state, -1, 0.f);
}

engine::Routine SceneHandler::Switch(int sceneNo, bool autoReveal) {
    switching_ = true;
    switchingTo_ = sceneNo;
    awaitingReveal_ = false;
    StopCoroutine(watchdog_);
    HoldTouch(true);
    // Cleared here, not only by the animation's start event, so a reveal can never take the last
    // switch's closing for this one.
    SceneTransitionEventHandler::IsLoadAnimationComplete = false;
    PlayTransition(closeAnimLabel);
    co_await engine::WaitForSeconds(TRANSITION_DURATION);

    auto load = engine::SceneManager::LoadSceneAsync(sceneNo);
    // Waits are named: GCC 12 destroys lambda temporaries of a co_await twice.
    engine::WaitUntil loaded([load] { return load->isDone; });
    co_await loaded;
    Modules::Misc::Log::Print("Scene Loaded.");
    switching_ = false;
    if (autoReveal) {
        RevealScene();
    } else {
        awaitingReveal_ = true;
        watchdog_ = StartCoroutine(RevealWatchdog(sceneNo));
    }
}

std::shared_ptr<SceneHandler::SceneEvent> SceneHandler::RevealScene() {
    auto event = std::make_shared<SceneEvent>();
    awaitingReveal_ = false;
    StopCoroutine(watchdog_);
    std::erase_if(reveals_, [](const engine::Coroutine& r) { return !r.IsRunning(); });
    reveals_.push_back(StartCoroutine(Reveal(event)));
    return event;
}

engine::Routine SceneHandler::RevealWatchdog(int sceneNo) {
    co_await engine::WaitForSecondsRealtime(REVEAL_TIMEOUT);
    if (!awaitingReveal_) co_return;
    engine::Log::Error("Scene " + std::to_string(sceneNo) + " did not reveal itself within " +
                       std::to_string(static_cast<int>(REVEAL_TIMEOUT)) + " s; revealing it so the app stays usable");
    RevealScene();
}

engine::Routine SceneHandler::Reveal(std::shared_ptr<SceneEvent> event) {
    float waitUntil = engine::Time::unscaledTime() + CLOSE_ANIMATION_TIMEOUT;
    engine::WaitUntil covered([waitUntil] {
        return SceneTransitionEventHandler::IsLoadAnimationComplete || engine::Time::unscaledTime() >= waitUntil;
    });
    co_await covered;
    if (!SceneTransitionEventHandler::IsLoadAnimationComplete)
        engine::Log::Error("The closing transition never reported its end; opening anyway");
    PlayTransition(revealAnimLabel);
    event->OnStart.Invoke();
    co_await engine::WaitForSeconds(TRANSITION_DURATION);
    HoldTouch(false);
    event->OnEnd.Invoke();
}

} // namespace KidsAppPlugin
