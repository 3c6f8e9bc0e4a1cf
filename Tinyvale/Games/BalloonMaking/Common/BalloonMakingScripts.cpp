/*
 * Runs the balloon-making game from the first pump press to the pop. The game handler spawns a
 * balloon and hands it to the pump; each accepted press grows it one step, and after the third it
 * lets go of the pump, drifts off and asks the game handler for the next. Looks and pictures come
 * from shared pools in the data handler. Callbacks that may outlast their objects hold engine::Ref
 * handles and test them before use.
 */
#include "Tinyvale/Games/BalloonMaking/Common/BalloonMakingScripts.h"

#include <algorithm>
#include <cmath>

#include "RyxBase/GameTemplates/DragAndBounceGame/Scripts/ScreenColliderHandler.h"
#include "RyxBase/GameUtils/Scripts/ParticleColorHandler.h"
#include "core/PluginManager.h"
#include "core/ScreenBoundsManager.h"
#include "engine/assets/AssetTypes.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/platform/Settings.h"
#include "engine/tween/TransformTweens.h"
#include "utils/AssetCatalogHelper/AssetCatalogHelper.h"

namespace BalloonMaking::Common::Scripts {

namespace {
// Pick uses the result as an index, so it has to lie from 0 to n - 1.
int Draw(int n) { return engine::Random::Range(0, n); }
} // namespace

template <class T>
const T* PickPool<T>::Pick(bool random, int (*draw)(int)) {
    if (all.empty()) return nullptr;
    if (pool.empty()) pool = all; // a fresh round of the whole list; the pool never grows past it
    size_t i = random ? static_cast<size_t>(draw(static_cast<int>(pool.size()))) : 0;
    used.push_back(pool[i]);
    pool.erase(pool.begin() + static_cast<long>(i));
    if (!random) pool.push_back(used.back());
    // Keeps the history no longer than the list: with three items, the fourth pick drops the
    // oldest entry.
    if (used.size() > all.size()) used.erase(used.begin());
    return &used.back();
}

// The body of Pick lives here and not in the header, so a pool of another type needs its own line
// or its calls fail to link.
template struct PickPool<std::string>;
template struct PickPool<BalloonSpriteData>;
template struct PickPool<BalloonOverlayData>;

// ---- looks ----

void BalloonDataHandler::Awake() {
    SingletonBehaviour::Awake();
    _isBalloonSpriteListEmpty = looks_.all.empty();
    if (auto* pm = PluginManager::Instance()) pm->PlayBgMusic(0.6f);
}

void BalloonDataHandler::SetPools(std::vector<std::string> templates, std::vector<BalloonSpriteData> looks,
                                  std::vector<BalloonOverlayData> overlays) {
    templates_.Set(std::move(templates));
    looks_.Set(std::move(looks));
    overlays_.Set(std::move(overlays));
    // Worked out again here because Awake may have run while the pools were still empty, and
    // Initialize skips looks and pictures as long as the flag is true.
    _isBalloonSpriteListEmpty = looks_.all.empty();
}

std::string BalloonDataHandler::GetBalloonTemplate() {
    const std::string* t = templates_.Pick(randomize, Draw);
    return t ? *t : balloonTemplate;
}

// Looks are drawn at random whatever randomize says; the flag governs templates and pictures.
const BalloonSpriteData* BalloonDataHandler::GetBalloonSprite() { return looks_.Pick(true, Draw); }
const BalloonOverlayData* BalloonDataHandler::GetBalloonOverlay() { return overlays_.Pick(randomize, Draw); }

// ---- balloon ----

void BalloonHandler::Awake() {
    // References set beforehand are kept, and the rest are searched for. The solid collider is
    // reached by its place in the tree because the root carries a second collider for taps.
    if (!_rigidBody2D) _rigidBody2D = engine::Ref<engine::Rigidbody2D>(GetComponentInChildren<engine::Rigidbody2D>(true));
    if (!_animator) _animator = engine::Ref<engine::Animator>(GetComponentInChildren<engine::Animator>(true));
    if (!_clickHandler) _clickHandler = engine::Ref<ClickHandler>(GetComponentInChildren<ClickHandler>(true));
    if (!_collider2D && transform()->childCount() > 0 && transform()->GetChild(0)->childCount() > 0)
        _collider2D = engine::Ref<engine::Collider2D>(transform()->GetChild(0)->GetChild(0)->GetComponent<engine::Collider2D>());
    // The full size must be stored before the shrink to 0.1, since BlowBalloon scales its steps
    // from it and ends on it.
    initialScale = transform()->localScale();
    transform()->SetLocalScale({0.1f, 0.1f, 0.1f});
    if (auto* a = _animator.get()) a->SetEnabled(false);
    // While on the pump the balloon has no solid collider, so those already floating cannot knock
    // it off the nozzle.
    if (auto* c = _collider2D.get()) c->SetEnabled(false);
    engine::Ref<engine::Animator> anim = _animator;
    // Despite its name the event fires as MoveBalloon begins, so the bobbing starts with the
    // drift.
    OnMoveComplete.Add(this, [anim] {
        if (anim) anim->SetEnabled(true);
    });
}

void BalloonHandler::Initialize(std::shared_ptr<engine::AudioClip> burstSound) {
    auto* data = BalloonDataHandler::Instance();
    // An empty list of looks skips the picture and voice-over too, leaving the sprites set by the
    // builder.
    if (data && !data->_isBalloonSpriteListEmpty) {
        if (const BalloonSpriteData* look = data->GetBalloonSprite()) {
            if (auto* r = _balloonSpriteRenderer.get()) r->sprite = look->sprite;
            effectColor = look->effectColor;
        }
        if (const BalloonOverlayData* overlay = data->GetBalloonOverlay()) {
            if (auto* r = _balloonOverlaySpriteRenderer.get()) r->sprite = overlay->sprite;
            _voiceOver = overlay->voiceOver;
            overlayName = overlay->sprite ? overlay->sprite->name : "";
        }
    }
    if (thread) thread->SetActive(false);
    if (auto* c = _clickHandler.get()) {
        // Taps stay off until BlowComplete, so a half-blown balloon cannot be popped.
        c->DisableClick();
        engine::Ref<BalloonHandler> self(this);
        c->OnClick = [self](engine::GameObject* go) {
            if (self) self->PopBalloon(go);
        };
    }
    engine::Ref<BalloonHandler> self(this);
    OnMoveComplete.Add(this, [self] {
        if (self) self->StartCoroutine(self->BalloonAutoBurstTimer());
    });
    _burstSound = std::move(burstSound);
}

// With a full size of 1 by 1 the presses lead to 0.2 by 0.4, 0.4 by 0.6 and then 1 by 1. The third
// tween alone has a completion step. Until it finishes the balloon is still on the pump, so a
// fourth press can arrive; it falls to the default case and changes nothing but the count.
void BalloonHandler::BlowBalloon() {
    engine::Vec3 s = initialScale;
    engine::Ref<BalloonHandler> self(this);
    switch (blowCount) {
    case 1: engine::DoScale(transform(), engine::Vec3{FIRST_PUMP_VALUE.x * s.x, FIRST_PUMP_VALUE.y * s.y, s.z}, 1).SetTarget(gameObject()); break;
    case 2: engine::DoScale(transform(), engine::Vec3{SECOND_PUMP_VALUE.x * s.x, SECOND_PUMP_VALUE.y * s.y, s.z}, 1).SetTarget(gameObject()); break;
    case 3:
        engine::DoScale(transform(), s, 1).SetTarget(gameObject()).OnComplete([self] {
            if (self) self->BlowComplete();
        });
        break;
    default: break;
    }
    ++blowCount;
}

void BalloonHandler::BlowComplete() {
    // Fired first so that the pump lets go of this balloon before SpawnBalloon puts the next one
    // on it.
    OnBlowComplete.Invoke();
    if (thread) thread->SetActive(true);
    if (auto* c = _clickHandler.get()) c->EnableClick();
    if (auto* c = _collider2D.get()) c->SetEnabled(true);
    StartCoroutine(MoveBalloon());
    if (auto* game = BalloonMakingGameHandler::Instance()) game->SpawnBalloon();
}

engine::Routine BalloonHandler::MoveBalloon() {
    OnMoveComplete.Invoke();
    // The direction is always left and upwards, away from the pump in the right-hand corner, and
    // its length cannot be zero since a is at most -0.5. For a = -0.6 and b = 0.8 the length is 1
    // and the velocity is (-1.5, 2).
    float a = engine::Random::Range(-1.f, -0.5f), b = engine::Random::Range(0.1f, 1.f);
    float len = std::sqrt(a * a + b * b);
    if (auto* rb = _rigidBody2D.get()) rb->SetVelocity(engine::Vec2{a / len, b / len} * BALLOON_MOVE_SPEED);
    // Both routines set isBalloonStatic, and whichever does so first ends the wait below.
    StartCoroutine(BalloonStaticCheck());
    StartCoroutine(BalloonStaticTimer());
    while (!isBalloonStatic) co_await engine::NextFrame{};
    if (auto* rb = _rigidBody2D.get()) rb->SetVelocity({0, 0});
}

engine::Routine BalloonHandler::BalloonStaticCheck() {
    co_await engine::NextFrame{};
    while (!isBalloonStatic) {
        auto* rb = _rigidBody2D.get();
        if (!rb) co_return;
        engine::Vec2 v = rb->velocity();
        // The squared speed is compared, so 1e-10 stands for a speed of 0.00001.
        if (v.x * v.x + v.y * v.y < 1e-10f) isBalloonStatic = true;
        else co_await engine::NextFrame{};
    }
}

engine::Routine BalloonHandler::BalloonStaticTimer() {
    // Caps the drift at ten seconds. The burst timer started at the same moment and runs for 15,
    // so an untapped balloon hangs in place for about the last five.
    co_await engine::WaitForSeconds{10};
    isBalloonStatic = true;
}

engine::Routine BalloonHandler::BalloonAutoBurstTimer() {
    co_await engine::WaitForSeconds{BALLOON_AUTO_BURST_TIME};
    PopBalloon(gameObject());
}

void BalloonHandler::SpawnBurstEffect() {
    if (popEffect.empty()) return;
    auto* game = BalloonMakingGameHandler::Instance();
    // The effect goes under EffectsParent, not under the balloon, so that it outlives the
    // balloon's destruction.
    engine::GameObject* fx = engine::Instantiate(popEffect, game ? game->EffectsParent.get() : nullptr);
    if (!fx) return;
    // The root is the knot, so the skin's position is used to put the burst in the middle of the
    // balloon.
    fx->transform()->SetPosition(_balloonSpriteRenderer ? _balloonSpriteRenderer->transform()->position() : transform()->position());
    fx->transform()->SetRotation(engine::Quat::Identity());
    fx->transform()->SetLocalScale({3, 3, 3});
    if (auto* tint = fx->GetComponent<ParticleColorHandler>()) tint->SetColor(effectColor);
}

void BalloonHandler::PopBalloon(engine::GameObject* toDestroy) {
    // A tap and the burst timer can both get here; the flag makes sure that sound, effect and
    // event happen once. The effect is spawned before the destruction because it reads the
    // balloon's position.
    if (popped_) return;
    popped_ = true;
    OnPop.Invoke();
    SpawnBurstEffect();
    if (auto* pm = PluginManager::Instance()) {
        pm->PlaySound(_voiceOver);
        pm->PlaySound(_burstSound);
    }
    engine::Log::Info("BalloonMaking: a balloon popped" + (overlayName.empty() ? std::string() : ", showing " + overlayName));
    if (toDestroy) engine::Destroy(toDestroy);
}

// ---- pump ----

void BalloonPumpHandler::Initialize(BalloonHandler* balloon) {
    // On a view with half sizes 9 and 5 the pump lands at (7, -3.5). It must move before the
    // nozzle's position is read below, and doing this for every balloon picks up a changed screen
    // size.
    transform()->SetPosition({ScreenBoundsManager::GetScreenHalfWidth() + _pumpOffsetFromBottomRight.x,
                              -ScreenBoundsManager::GetScreenHalfHeight() + _pumpOffsetFromBottomRight.y, 0});
    currentBalloon = engine::Ref<BalloonHandler>(balloon);
    if (!balloon) return;
    if (BalloonSpawnPoint) balloon->transform()->SetPosition(BalloonSpawnPoint->position());
    ObjectsParent = engine::Ref<engine::Transform>(balloon->transform()->parent());
    engine::Ref<BalloonPumpHandler> self(this);
    engine::Ref<BalloonHandler> held(balloon);
    // Compares with the balloon it was registered for, so a late event from an old balloon cannot
    // take a newer one off the pump.
    balloon->OnBlowComplete.Add(this, [self, held] {
        if (self && self->currentBalloon.get() == held.get()) self->currentBalloon = {};
    });
    // The pump's sound comes once: later balloons keep it.
    if (_pumpBlowAudio) return;
    using NUX::AssetCatalogHelper::AssetCatalogHelper;
    if (!AssetCatalogHelper::IsReady()) {
        // Without the catalogue (a game built on its own) the pump still sounds.
        _pumpBlowAudio = engine::SoundSynth::Get("pump");
        return;
    }
    if (auto* helper = AssetCatalogHelper::Instance()) {
        // The callback may come after the pump is gone, hence the test of self. A synth name wins
        // over a file path, and with neither the sound stays unset, so the next balloon tries
        // again. The asset name repeats the text of kPumpSound.
        helper->LoadAsset<engine::AudioClipAsset>("BalloonBlow", [self](const engine::AudioClipAsset* asset) {
            if (!self || !asset) return;
            if (!asset->synth.empty()) self->_pumpBlowAudio = engine::SoundSynth::Get(asset->synth);
            else if (!asset->path.empty()) self->_pumpBlowAudio = engine::LoadAudioFile(asset->path);
        });
    }
}

void BalloonPumpHandler::OnPointerDown(engine::ui::PointerEventData&) { Press(); }

void BalloonPumpHandler::Press() {
    // Presses are dropped while the last one still animates or no balloon is attached; such a
    // press makes no sound and does not dismiss the hint either.
    if (!isReady || !currentBalloon) return;
    isReady = false;
    if (auto* a = _animator.get()) a->Play(PUMP_ANIM_NAME, -1, 0);
    currentBalloon->BlowBalloon();
    engine::Ref<BalloonPumpHandler> self(this);
    StartCoroutine(CheckAnimationCompleted(PUMP_ANIM_NAME, [self] {
        if (self) self->isReady = true;
    }));
    OnTap.Invoke();
    if (auto* pm = PluginManager::Instance()) pm->PlaySound(_pumpBlowAudio);
}

// The name is taken by value because the coroutine goes on after its caller returns. With no
// animator the first wait runs out after 0.5 seconds, the second ends at once and the pump is
// ready again; at worst the two take about 3.5 seconds.
engine::Routine BalloonPumpHandler::CheckAnimationCompleted(std::string CurrentAnim, std::function<void()> Oncomplete) {
    // Each wait gives up after a while: a press state that never shows would leave the pump dead.
    auto in = [this, &CurrentAnim] {
        auto* a = _animator.get();
        return a && a->enabled() && a->GetCurrentAnimatorStateInfo().IsName(CurrentAnim);
    };
    float waited = 0;
    while (!in() && waited < kEnterTimeout) {
        co_await engine::NextFrame{};
        waited += engine::Time::deltaTime();
    }
    waited = 0;
    while (in() && waited < kLeaveTimeout) {
        co_await engine::NextFrame{};
        waited += engine::Time::deltaTime();
    }
    if (Oncomplete) Oncomplete();
}

// ---- game ----

void BalloonMakingGameHandler::Start() {
    using RyxBase::GameTemplates::DragAndBounceGame::Scripts::ScreenColliderHandler;
    _screenColliderHandler = engine::Ref<ScreenColliderHandler>(gameObject()->AddComponent<ScreenColliderHandler>());
    // Made before the first spawn so that bursts have a parent from the start.
    auto* fx = engine::GameObject::Create("EffectsParent", transform());
    EffectsParent = engine::Ref<engine::Transform>(fx->transform());
    SpawnBalloon();
    if (engine::Settings::GetInt(kTutorialKey, 0) == 0) {
        if (_handTutorial) _handTutorial->SetActive(true);
        if (auto* pump = balloonPumpHandler.get()) {
            engine::Ref<engine::GameObject> hand = _handTutorial;
            // The flag is saved at the first accepted press, not when the hint is shown, so a
            // visit without one brings the hint back next time.
            pump->OnTap.Add(this, [hand] {
                engine::Settings::SetInt(kTutorialKey, 1);
                if (hand) hand->SetActive(false);
            });
        }
    } else if (_handTutorial) {
        _handTutorial->SetActive(false);
    }
}

// Called from Start and then from each balloon's BlowComplete, so one waits on the pump while
// others float. If the template is missing or lacks a BalloonHandler, the error is logged, any
// object made is destroyed and null is returned; the chain stops there, as no balloon is left to
// ask for the next.
BalloonHandler* BalloonMakingGameHandler::SpawnBalloon() {
    auto* data = BalloonDataHandler::Instance();
    std::string name = !data ? std::string() : data->_isCommonBalloonTemplate ? data->balloonTemplate : data->GetBalloonTemplate();
    engine::GameObject* go = name.empty() ? nullptr : engine::Instantiate(name, ObjectsParent.get());
    auto* balloon = go ? go->GetComponent<BalloonHandler>() : nullptr;
    if (!balloon) {
        engine::Log::Error("BalloonMaking: no balloon template '" + name + "'");
        if (go) engine::Destroy(go);
        return nullptr;
    }
    if (auto* pump = balloonPumpHandler.get()) pump->Initialize(balloon);
    balloon->Initialize(_burstSound);
    return balloon;
}

} // namespace BalloonMaking::Common::Scripts
