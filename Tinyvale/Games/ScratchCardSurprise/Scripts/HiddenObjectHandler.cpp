/*
 * Runs one hidden character from appearance to removal. Start collects the probes and fades the
 * cover in; scratched probes then arrive through RemoveColliderFromList, and the last one triggers
 * the reveal in CheckComplete. From there the character either waits for a tap, handled in Update,
 * or plays its clip in DestroyRoutine, started here or left to the game in batch mode. Both paths
 * end in PlayExitAnimation, which destroys the object, and OnDestroy then tells the game.
 */
#include "Tinyvale/Games/ScratchCardSurprise/Scripts/HiddenObjectHandler.h"

#include <algorithm>

#include "RyxBase/Common/Scripts/TouchState.h"
#include "Tinyvale/Games/ScratchCardSurprise/Scripts/BgScratchHandler.h"
#include "Tinyvale/Games/ScratchCardSurprise/Scripts/ScratchCardGameHandler.h"
#include "core/PluginManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace Tinyvale::Games::ScratchCardSurprise::Scripts {

namespace {
// The lambdas hold a Ref and test it on each call, because the renderer may be destroyed while the
// tween is still running.
engine::Tween FadeTo(engine::SpriteRenderer* r, float alpha, float duration) {
    engine::Ref<engine::SpriteRenderer> ref = r;
    return engine::DoFade([ref] { return ref ? ref->color.a : 0.f; },
                          [ref](float a) {
                              if (ref) ref->color.a = a;
                          },
                          alpha, duration)
        .SetTarget(r);
}
} // namespace

void HiddenObjectHandler::Awake() {
    if (auto* c = _character.get()) {
        _animator = c->GetComponentInChildren<engine::Animator>();
        if (auto* a = _animator.get()) a->SetEnabled(false);
        c->SetActive(false);
    }
    if (auto* cover = _coverSpriteRenderer.get()) cover->color.a = 0;
    // Stays null for characters that do not wait for a tap, which makes Update skip its tap
    // handling for them.
    if (_waitUntilClicked) _finishCollider = GetComponent<engine::Collider2D>();
}

void HiddenObjectHandler::Start() {
    if (engine::Transform* probes = _collidersParent.get())
        for (int i = 0; i < probes->childCount(); ++i)
            if (auto* c = probes->GetChild(i)->gameObject()->GetComponent<engine::Collider2D>()) _colliderList.emplace_back(c);
    if (auto* cover = _coverSpriteRenderer.get()) {
        cover->transform()->SetLocalEulerAngles({0, 0, engine::Random::Range(0.f, 360.f)});
        engine::Ref<engine::GameObject> character = _character;
        // The character stays hidden until the cover is fully opaque, otherwise it would show
        // through during the half-second fade.
        FadeTo(cover, 1, 0.5f).OnComplete([character] {
            if (character) character->SetActive(true);
        });
    } else if (auto* c = _character.get()) {
        c->SetActive(true);
    }
}

void HiddenObjectHandler::RemoveColliderFromList(engine::Collider2D* col) {
    auto it = std::find_if(_colliderList.begin(), _colliderList.end(), [col](const auto& r) { return r.get() == col; });
    if (it == _colliderList.end()) return; // each probe counts once
    isHit = true;
    _colliderList.erase(it);
    CheckComplete();
}

void HiddenObjectHandler::CheckComplete() {
    // Probes destroyed without being scratched are dropped here, so they cannot hold up the
    // reveal.
    std::erase_if(_colliderList, [](const auto& r) { return !r; });
    // isComplete covers the plain path and isAnimating the tap path, so the burst and sound happen
    // once per character.
    if (!_colliderList.empty() || isComplete || isAnimating) return;
    auto* game = ScratchCardGameHandler::Instance();
    engine::Log::Info("ScratchCard: " + gameObject()->name + " revealed" + (_waitUntilClicked ? ", waiting for a tap" : ""));
    if (game) game->SpawnHitParticleEffect(HitParticleEffectSize::Big, transform()->position() + engine::Vec3(0, 1.2f, 0), transform());
    if (auto* app = PluginManager::Instance(); app && game) app->PlaySound(game->GetRandomRevealSoundEffect());
    // The tap path leaves isComplete false and starts no timer; the clip runs until Update sees
    // the tap.
    if (_waitUntilClicked) {
        isAnimating = true;
        if (auto* a = _animator.get()) {
            a->SetEnabled(true);
            a->Play(_animationClip, 0, 0);
        }
        if (game) game->SetObjectAnimating(gameObject());
        return;
    }
    isComplete = true;
    if (!game) return;
    // In batch mode the game decides when the characters leave; one by one, this character starts
    // its own exit at once.
    if (game->spawnAfterAllCharacterRevealed) game->CheckAndAnimateAllCharacters();
    else StartDestroyRoutine();
}

void HiddenObjectHandler::Update() {
    auto* game = ScratchCardGameHandler::Instance();
    // Lifting the finger after a partial scratch marks the probes still to do (batch mode, once).
    if (game && game->spawnAfterAllCharacterRevealed && isHit && !isIndicatorsSpawned && !Common::Scripts::TouchState::Held()) {
        isIndicatorsSpawned = true;
        for (auto& c : _colliderList)
            if (c) game->SpawnColliderIndicator(c->transform());
    }
    // Tap handling needs a revealed character that is waiting and has not begun to leave.
    if (!isAnimating || !_finishCollider || !_finishCollider->enabled() || leaving_) return;
    if (!Common::Scripts::TouchState::WentDown() || ScratchCardGameHandler::IsExitPopupShowing()) return;
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    // A touch takes priority over the mouse position, which serves when no finger is down.
    engine::Vec3 screen = engine::Input::touchCount() > 0 ? engine::Vec3(engine::Input::GetTouch(0).position, 0) : engine::Input::mousePosition();
    engine::Vec2 at = cam->ScreenToWorldPoint(screen).xy();
    // Looks through all colliders at the point, so another one overlapping this character does not
    // swallow the tap.
    for (engine::Collider2D* c : engine::Physics2D::OverlapPointAll(at)) {
        if (c != _finishCollider.get()) continue;
        if (auto* app = PluginManager::Instance(); app && game) app->PlaySound(game->GetPopSoundEffect());
        PlayExitAnimation();
        _finishCollider->SetEnabled(false);
        break;
    }
}

void HiddenObjectHandler::StartDestroyRoutine() {
    // Repeated calls are harmless: a second routine would restart the clip, and a character
    // already leaving needs none.
    if (destroyRoutineStarted_ || leaving_) return;
    destroyRoutineStarted_ = true;
    StartCoroutine(DestroyRoutine());
}

engine::Routine HiddenObjectHandler::DestroyRoutine() {
    if (auto* a = _animator.get()) {
        a->SetEnabled(true);
        a->Play(_animationClip, 0, 0);
    }
    // Waits for the clip plus one second, so the default length of 1 gives 2 seconds before the
    // exit.
    co_await engine::WaitForSeconds(_animationLength + 1);
    if (auto* a = _animator.get()) a->SetEnabled(false);
    PlayExitAnimation();
}

void HiddenObjectHandler::PlayExitAnimation() {
    // Shared guard for the tap and timer paths; a second call would start another shrink and
    // another destroy.
    if (leaving_) return;
    leaving_ = true;
    engine::Ref<HiddenObjectHandler> self(this);
    // Runs after the character has shrunk away. With both a character and a cover, the object goes
    // about 2 seconds after the exit starts: 1 to shrink, 1 to fade.
    auto exit = [self] {
        if (!self) return;
        auto* game = ScratchCardGameHandler::Instance();
        // One by one, the departing character also asks for a fresh cover; the request is ignored
        // if a switch is already running.
        if (game && !game->spawnAfterAllCharacterRevealed)
            if (auto* bg = BgScratchHandler::Instance()) bg->InvokeSwitchWhiteBg(0);
        engine::Ref<engine::GameObject> go(self->gameObject());
        if (auto* cover = self->_coverSpriteRenderer.get()) {
            FadeTo(cover, 0, 1).OnComplete([go] {
                if (go) engine::Destroy(go.get());
            });
        } else {
            engine::Destroy(go.get());
        }
    };
    if (auto* c = _character.get()) engine::DoScale(c->transform(), 0, 1).SetEase(engine::Ease::InBack, 4).OnComplete(exit);
    else exit();
}

void HiddenObjectHandler::OnDestroy() {
    // Leaving the game destroys everything: then there is nobody to tell.
    auto* game = ScratchCardGameHandler::Instance();
    if (!game || game->closing()) return;
    // If an ancestor is being destroyed, this object is going down with it and did not leave by
    // itself, so the game is not told.
    for (engine::Transform* t = transform()->parent(); t; t = t->parent())
        if (t->gameObject()->IsDestroyPending()) return;
    game->OnCharacterDestroyed(gameObject());
}

} // namespace Tinyvale::Games::ScratchCardSurprise::Scripts
