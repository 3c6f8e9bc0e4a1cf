/*
 * Runs a keyboard whose keys bring objects onto the screen one after another. Start wires the keys
 * to OnTap, which presses the key and starts Show; Show slides the new object in and, on arrival,
 * hands it to AnimationLoop for its repeating sound and animation. The flag _toShowTheObject is
 * the gate between them: Show closes it, and it reopens on arrival or when no object could be
 * created. The lists keys and popObjects run in parallel, so one index picks both a key and what
 * it shows. Once _popCount reaches the number of keys, ResetKeys starts a new round.
 */
#include "Tinyvale/Games/PopIt/PopItKeyboard/PopItSoundGameHandler.h"

#include "RyxBase/GameUtils/Scripts/Basic/Tappable.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

using RyxBase::GameUtils::Scripts::Tappable;

void PopItSoundGameHandler::Start() {
    if (auto* hand = handTutorial.get()) hand->PlayNextTutorial();
    _camera = engine::Ref<engine::Camera>(engine::Camera::main());
    _audioHandler = engine::Ref<RyxBase::Core::Scripts::MiniGameAudioHandler>(
        GetComponent<RyxBase::Core::Scripts::MiniGameAudioHandler>());
    _toShowTheObject = true;
    for (size_t i = 0; i < keys.size(); ++i) {
        auto* key = keys[i].get();
        auto* tap = key ? key->GetComponent<Tappable>() : nullptr;
        // A key without a Tappable is skipped but keeps its place in the numbering, so the later
        // indices still match popObjects.
        if (!tap) continue;
        int index = static_cast<int>(i);
        tap->onTap.AddListener(this, [this, index] { OnTap(index); });
        // This second listener hides the hand even when OnTap refuses the tap because an object is
        // still on its way.
        tap->onTap.AddListener(this, [this] {
            if (auto* hand = handTutorial.get()) hand->HideTutorial();
        });
    }
}

void PopItSoundGameHandler::ShakeKeyBoard() {
    if (auto* panel = keyBoardPanel.get()) engine::DoShakeScale(panel, 0.1f, engine::Vec3{0.01f, 0.01f, 0}, 2, 0, true);
}

void PopItSoundGameHandler::OnTap(int index) {
    // The index is checked against both lists because their lengths may differ: with 8 keys and 7
    // objects, index 7 stops here before popObjects[7] is read.
    if (!_toShowTheObject || index < 0 || index >= static_cast<int>(keys.size()) || index >= static_cast<int>(popObjects.size())) return;
    if (auto* a = _audioHandler.get()) a->PlaySound(popSound);
    ShakeKeyBoard();
    StartCoroutine(Show(index));
    if (auto* key = keys[static_cast<size_t>(index)].get()) {
        key->sprite = popObjects[static_cast<size_t>(index)].popButtonPressedSprite;
        // The key stays untappable until ResetKeys lifts it, so a second tap on it can't count
        // twice in one round.
        if (auto* tap = key->GetComponent<Tappable>()) tap->isTappable = false;
    }
    ++_popCount;
    if (_popCount >= static_cast<int>(keys.size())) StartCoroutine(ResetKeys());
}

engine::Routine PopItSoundGameHandler::Show(int index) {
    _toShowTheObject = false;
    float left = -10;
    // World x of the screen's left edge, where the new object starts; -10 stands in when there is
    // no camera.
    if (auto* cam = _camera.get()) left = cam->ScreenToWorldPoint({0, 0, 0}).x;
    if (auto* old = _currentShowingObject.get()) {
        _previousShowingObject = _currentShowingObject;
        // Ends tweens still running on the old object, which would otherwise compete with its exit
        // move.
        engine::Tweens::Kill(old->transform());
        engine::Ref<engine::GameObject> leaving(old);
        // The exit mirrors the left edge and adds two units: with left at -10 the target is 2 -
        // (-10) = 12.
        engine::DoMoveX(old->transform(), 2 - left, kLeaveSeconds).SetEase(engine::Ease::OutCubic).OnComplete([leaving] {
            if (leaving) engine::Destroy(leaving.get());
        });
    }
    co_await engine::WaitForSeconds(kGapSeconds);
    auto* place = popObjectPositionTransform.get();
    auto* go = engine::Instantiate(popObjects[static_cast<size_t>(index)].popObject, place ? place : transform());
    if (!go) {
        // Without reopening the gate here, one object that can't be created would leave the
        // keyboard refusing taps for good.
        _toShowTheObject = true;
        co_return;
    }
    go->transform()->SetPosition({left, place ? place->position().y : 0, 0});
    _currentShowingObject = engine::Ref<engine::GameObject>(go);
    // The handler or the object may be gone by the time the tween ends, so the callback holds
    // references it can test.
    engine::Ref<PopItSoundGameHandler> self(this);
    engine::Ref<engine::GameObject> shown(go);
    engine::DoMoveX(go->transform(), place ? place->position().x : 0, kArriveSeconds).SetEase(engine::Ease::OutExpo).OnComplete([self, shown, index] {
        if (!self) return;
        self->_toShowTheObject = true;
        if (shown) self->AnimationLoop(shown.get(), index);
    });
}

void PopItSoundGameHandler::AnimationLoop(engine::GameObject* shown, int index) {
    // The previous object's loop runs on until this point, since one sequence member serves
    // whichever object is shown.
    _currentSequence.Kill();
    engine::Ref<engine::Animator> animator(shown ? shown->GetComponentInChildren<engine::Animator>() : nullptr);
    engine::Ref<PopItSoundGameHandler> self(this);
    auto sound = popObjects[static_cast<size_t>(index)].popSounds.empty() ? nullptr : popObjects[static_cast<size_t>(index)].popSounds[0];
    _currentSequence = engine::Sequence::Create();
    _currentSequence.AppendCallback([self, animator, sound] {
                        if (!self) return;
                        ++self->loops_;
                        if (auto* a = self->_audioHandler.get()) a->PlaySound(sound);
                        if (animator) animator->Play(AnimStateHash);
                    })
        .AppendInterval(1)
        .AppendCallback([animator] {
            if (animator) animator->Play(IdleStateHash);
        })
        .AppendInterval(5)
        .SetLoops(-1)
        .SetTarget(shown);
}

// The flip ends about 0.25 + 2 x 0.25 = 0.75 seconds after the last key, before the 0.25 + 1
// seconds its object needs to arrive and reopen the gate.
engine::Routine PopItSoundGameHandler::ResetKeys() {
    _popCount = 0;
    co_await engine::WaitForSeconds(0.25f);
    if (auto* a = _audioHandler.get()) a->PlaySound(flipKeyboard);
    auto* panel = keyBoardPanel.get();
    if (!panel) co_return;
    engine::Ref<PopItSoundGameHandler> self(this);
    // Two yoyo loops squeeze the width to 0 and open it again; the callback runs after both, so
    // the sprites change on the open board.
    engine::DoScaleX(panel, 0, 0.25f).SetEase(engine::Ease::Linear).SetLoops(2, engine::LoopType::Yoyo).OnComplete([self] {
        if (!self) return;
        for (size_t i = 0; i < self->popObjects.size() && i < self->keys.size(); ++i)
            if (auto* key = self->keys[i].get()) {
                key->sprite = self->popObjects[i].popButtonSprite;
                if (auto* tap = key->GetComponent<Tappable>()) tap->isTappable = true;
            }
        engine::Log::Info("pop-it keyboard: every key up again");
    });
}
