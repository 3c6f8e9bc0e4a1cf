/*
 * Runs one hole as a cycle: ChangeMole swaps in a newly drawn animal and restarts the path, and
 * the path's completion is wired by the scene builder to call ChangeMole again. A tap starts the
 * React coroutine, which pauses that path, plays a face with its sound, then lets the animal ride
 * on. Animals, faces and the one-time hand hint come from the shared WhackAMoleGameHandler.
 */
#include "Tinyvale/Games/WhackAMole/Scripts/MoleHandler.h"

#include "core/PluginManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/TweenAnimation.h"

namespace WhackAMole::Scripts {

void MoleHandler::Awake() {
    _tweenPath = engine::Ref<engine::TweenAnimation>(GetComponent<engine::TweenAnimation>());
    _collider2D = engine::Ref<engine::Collider2D>(GetComponent<engine::Collider2D>());
}

void MoleHandler::Start() { ChangeMole(); }

void MoleHandler::ChangeMole() {
    auto* game = WhackAMoleGameHandler::Instance();
    if (!game) return;
    MoleData next = game->GetRandomMole();
    if (auto* old = _currentMoleObject.get()) {
        // The hand hangs under the old animal and goes with it, so the flag is cleared to let a
        // later animal carry the hint.
        if (handTutorial) game->isHandTutorialSpawned = false;
        engine::Destroy(old);
    }
    _currentMoleData = next;
    _currentMoleObject = engine::Ref<engine::GameObject>(engine::Instantiate(next.template_, transform()));
    engine::GameObject* mole = _currentMoleObject.get();
    if (!mole) {
        engine::Log::Warning("WhackAMole: no animal template \"" + next.template_ + "\"");
        return;
    }
    if (!game->isHandTutorialSpawned) handTutorial = engine::Ref<engine::GameObject>(game->SpawnHandTutorial(mole->transform()));
    if (isFlipped) {
        engine::Vec3 s = mole->transform()->localScale();
        mole->transform()->SetLocalScale({-s.x, s.y, s.z});
    }
    if (next.expressionData) ChangeAnimation(next.expressionData->defaultAnimationData);
    // Restarts the ride only once an animal is in place; after a missing template the hole stays
    // still.
    if (auto* path = _tweenPath.get()) path->Restart();
}

void MoleHandler::ChangeAnimation(const AnimationData& data) {
    _currentAnimationData = data;
    if (auto* mole = _currentMoleObject.get())
        if (auto* animator = mole->GetComponentInChildren<engine::Animator>()) animator->Play(data.animationClip, -1, 0);
}

void MoleHandler::OnPointerDown(engine::ui::PointerEventData&) {
    // The flag refuses further taps until React ends, so two coroutines never share the path and
    // collider.
    if (reacting_ || !_currentMoleObject) return;
    StartCoroutine(React());
}

engine::Routine MoleHandler::React() {
    reacting_ = true;
    if (auto* game = WhackAMoleGameHandler::Instance()) game->SetTutorialComplete();
    if (auto* hand = handTutorial.get()) engine::Destroy(hand);
    handTutorial = {};
    // Pausing keeps the path from completing, which would replace the animal in mid-face.
    if (auto* path = _tweenPath.get()) path->Pause();
    AnimationData face = _currentMoleData.GetRandomExpression(_currentAnimationData);
    ChangeAnimation(face);
    engine::Log::Info("WhackAMole: " + _currentMoleData.template_ + " pulls a face: " + face.animationClip);
    if (auto* c = _collider2D.get()) c->SetEnabled(false);
    if (face.audioClip)
        if (auto* app = PluginManager::Instance()) app->PlaySound(face.audioClip);
    // Without expression data the face is a default AnimationData, so the wait is its default
    // length of 1 second.
    co_await engine::WaitForSeconds(face.length);
    if (auto* c = _collider2D.get()) c->SetEnabled(true);
    if (_currentMoleData.expressionData) ChangeAnimation(_currentMoleData.expressionData->defaultAnimationData);
    if (auto* path = _tweenPath.get()) path->Resume();
    reacting_ = false;
}

} // namespace WhackAMole::Scripts
