/*
 * Runs the egg loop: the manager drops an egg, the egg counts its taps, and the third one breaks
 * it and soon asks the manager for a surprise. The generator releases the next template, whose
 * handler grows it to its resting spot, has the broken shell faded away, waits out the dance and
 * leaves. Its exit calls GenerateRandomEgg, which closes the circle. The parts reach the manager
 * through SurpriseEggHandler::Instance(), and the waits are coroutines and tweens.
 */
#include "Tinyvale/Games/SurpriseEggs/SurpriseEggScripts.h"

#include "RyxBase/GameTemplates/DragAndBounceGame/Scripts/ScreenColliderHandler.h"
#include "core/PluginManager.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/Tweens.h"
#include "shell/GameScreen/GameLoader.h"
#include "utils/GameUtils/CollectionsExtension.h"

using Collections = NUX::GameUtils::CollectionsExtension;
using ScreenColliderHandler = RyxBase::GameTemplates::DragAndBounceGame::Scripts::ScreenColliderHandler;

namespace {

// The getter and setter hold a Ref, not the raw pointer, because the renderer can be destroyed
// while the tween still runs; the setter then does nothing.
engine::Tween TintTo(engine::SpriteRenderer* r, engine::Color to, float duration) {
    engine::Ref<engine::SpriteRenderer> target(r);
    return engine::DoColor([target] { return target ? target->color : engine::Color{}; },
                           [target](engine::Color c) {
                               if (target) target->color = c;
                           },
                           to, duration)
        .SetTarget(r);
}

void PlaySound(const std::shared_ptr<engine::AudioClip>& clip) {
    if (auto* app = PluginManager::Instance(); app && clip) app->PlaySound(clip);
}

} // namespace

// ---- the manager ----

void SurpriseEggHandler::Awake() {
    SingletonBehaviour::Awake();
    _objectGenerator = engine::Ref<SEObjectGenerator>(GetComponent<SEObjectGenerator>());
}

void SurpriseEggHandler::StartGame() { StartCoroutine(StartRoutine()); }

engine::Routine SurpriseEggHandler::StartRoutine() {
    _eggParent = engine::Ref<engine::Transform>(engine::GameObject::Create("Egg Parent", transform())->transform());
    _effectsParent = engine::Ref<engine::Transform>(engine::GameObject::Create("Effects Parent", transform())->transform());
    co_await engine::WaitForSeconds(0.5f);
    // Eggs come in from above the screen.
    if (auto* walls = ScreenColliderHandler::Instance()) walls->SetColliderActive(ScreenColliderHandler::Side::Top, false);
    GenerateRandomEgg();
}

// Points the current-egg reference at the new egg, so the old one must have been told to fade
// before. EntryComplete does that ahead of Exit calling here.
void SurpriseEggHandler::GenerateRandomEgg() {
    engine::GameObject* egg = engine::Instantiate(_eggTemplate, _eggParent ? _eggParent.get() : transform());
    if (!egg) return;
    egg->transform()->SetPosition(_spawnPos);
    egg->transform()->SetRotation(engine::Quat::Identity());
    _currentEggHandler = engine::Ref<EggHandler>(egg->GetComponent<EggHandler>());
    if (!_currentEggHandler) {
        engine::Log::Error("SurpriseEggs: the egg template \"" + _eggTemplate + "\" has no EggHandler");
        return;
    }
    if (!_eggGameDataArray.empty()) _currentEggHandler->SetEggSprites(Collections::GetRandomElement(_eggGameDataArray));
}

EggHandler* SurpriseEggHandler::currentEgg() const { return _currentEggHandler.get(); }

void SurpriseEggHandler::GenerateObject(engine::Vec3 position) {
    if (_objectGenerator) _objectGenerator->Generate(position);
}

void SurpriseEggHandler::DestroyCurrentEgg() { StartCoroutine(DestroyOldEgg()); }

engine::Routine SurpriseEggHandler::DestroyOldEgg() {
    if (!_currentEggHandler) co_return;
    float wait = _currentEggHandler->DestroyEgg();
    co_await engine::WaitForSeconds(wait);
}

void SurpriseEggHandler::OnPointerDown() {
    if (_handTap && _handTap->activeSelf()) _handTap->SetActive(false);
}

// ---- the egg ----

void EggHandler::Awake() {
    _collider2D = engine::Ref<engine::Collider2D>(GetComponent<engine::Collider2D>());
    for (auto* piece : {_leftSpriteRenderer.get(), _rightSpriteRenderer.get(), _bottomSpriteRenderer.get()})
        if (piece) piece->gameObject()->SetActive(false);
    if (_collider2D) _collider2D->SetEnabled(true);
    for (auto* crack : {_crack1SpriteRenderer.get(), _crack2SpriteRenderer.get()})
        if (crack) crack->gameObject()->SetActive(false);
}

void EggHandler::SetEggSprites(const EggObjData& data) {
    if (_eggSpriteRenderer) _eggSpriteRenderer->sprite = data.eggSprite;
    if (_leftSpriteRenderer) _leftSpriteRenderer->sprite = data.leftSprite;
    if (_rightSpriteRenderer) _rightSpriteRenderer->sprite = data.rightSprite;
    if (_bottomSpriteRenderer) _bottomSpriteRenderer->sprite = data.bottomSprite;
    auto* manager = SurpriseEggHandler::Instance();
    if (_crack1SpriteRenderer) {
        if (manager) _crack1SpriteRenderer->sprite = manager->GetCrack1Sprite();
        _crack1SpriteRenderer->color = _transparentColor;
    }
    if (_crack2SpriteRenderer) {
        if (manager) _crack2SpriteRenderer->sprite = manager->GetCrack2Sprite();
        _crack2SpriteRenderer->color = _transparentColor;
    }
}

void EggHandler::OnPointerClick(engine::ui::PointerEventData&) { Tap(); }

// One step per tap: 1 and 2 show a crack each, 3 breaks the egg. The count then stays at 3, so
// further direct calls cannot release a second surprise.
void EggHandler::Tap() {
    // The collider goes off with the third tap, so no later tap arrives by touch.
    if (_eggTapCount >= 3) return;
    ++_eggTapCount;
    if (_eggTapCount == 1) {
        Crack(_crack1SpriteRenderer.get());
    } else if (_eggTapCount == 2) {
        Crack(_crack2SpriteRenderer.get());
    } else {
        PlaySound(_eggCrackSound);
        for (auto* whole : {_eggSpriteRenderer.get(), _crack1SpriteRenderer.get(), _crack2SpriteRenderer.get()})
            if (whole) whole->gameObject()->SetActive(false);
        if (_bottomSpriteRenderer) _bottomSpriteRenderer->gameObject()->SetActive(true);
        if (_collider2D) _collider2D->SetEnabled(false);
        // The idle rocking turns the parent of the pieces, so it is removed before the sides fly,
        // or the bottom would go on swaying.
        if (auto* idle = gameObject()->GetComponentInChildren<engine::TweenAnimation>(true)) engine::Destroy(idle);
        ThrowPiece(_leftSpriteRenderer.get(), {-2, 1});
        ThrowPiece(_rightSpriteRenderer.get(), {2, 1});
        StartCoroutine(AskForObject());
    }
}

// Fades the overlay in over a quarter second from fully transparent. The sound plays even when
// there is no overlay.
void EggHandler::Crack(engine::SpriteRenderer* overlay) {
    if (overlay) {
        overlay->gameObject()->SetActive(true);
        overlay->color = _transparentColor;
        TintTo(overlay, {1, 1, 1, 1}, 0.25f);
    }
    PlaySound(_eggCrackSound);
}

// A piece with a body and at least one child is handed to physics with an impulse of direction
// times FORCE: {-2, 1} * 5 gives {-10, 5}, left and up. A childless one is made static and stays.
void EggHandler::ThrowPiece(engine::SpriteRenderer* piece, engine::Vec2 direction) {
    if (!piece) return;
    piece->gameObject()->SetActive(true);
    auto* body = piece->gameObject()->GetComponent<engine::Rigidbody2D>();
    if (!body) return;
    if (piece->transform()->childCount() == 0) {
        body->SetBodyType(engine::RigidbodyType2D::Static);
        return;
    }
    body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    body->AddForce(direction * FORCE, engine::ForceMode2D::Impulse);
}

engine::Routine EggHandler::AskForObject() {
    co_await engine::WaitForSeconds(0.25f);
    if (auto* manager = SurpriseEggHandler::Instance()) manager->GenerateObject(transform()->position());
}

// The fades are inserted at time 0 and so run together; the callback appended behind them removes
// the egg. The whole picture and the cracks need no fade, since the third tap switched them off.
float EggHandler::DestroyEgg() {
    auto seq = engine::Sequence::Create();
    for (auto* piece : {_leftSpriteRenderer.get(), _rightSpriteRenderer.get(), _bottomSpriteRenderer.get()})
        if (piece) seq.Insert(0, TintTo(piece, _transparentColor, FADE_DURATION));
    seq.AppendInterval(0.f);
    engine::Ref<engine::GameObject> self(gameObject());
    seq.AppendCallback([self] {
        if (self) engine::Destroy(self.get());
    });
    seq.SetTarget(gameObject());
    return FADE_DURATION;
}

// ---- the surprises ----

void SEObjectGenerator::EnsureParent() {
    // Runs once, from whichever comes first, Start or Generate, so a surprise asked for early
    // still has a parent and a later Start does not shuffle the list again.
    if (started_) return;
    started_ = true;
    _objectsParentTransform = engine::Ref<engine::Transform>(engine::GameObject::Create("Objects Parent", transform())->transform());
    if (_randomize) Collections::Shuffle(_eggGameDataArray);
}

void SEObjectGenerator::Start() { EnsureParent(); }

void SEObjectGenerator::Generate(engine::Vec3 position) {
    EnsureParent();
    if (_eggGameDataArray.empty()) {
        engine::Log::Warning("SurpriseEggs: no surprise objects to release");
        return;
    }
    if (_currentObjPointer >= static_cast<int>(_eggGameDataArray.size())) _currentObjPointer = 0;
    const ObjData& data = _eggGameDataArray[static_cast<size_t>(_currentObjPointer)];
    if (engine::GameObject* obj = engine::Instantiate(data.gameObj, _objectsParentTransform.get())) {
        engine::Log::Info("SurpriseEggs: surprise " + std::to_string(_currentObjPointer + 1) + " released: " + data.gameObj);
        if (auto* handler = obj->GetComponent<SEObjectHandler>()) handler->PlayEntryAnimation(position);
    }
    PlaySound(data.audioClip);
    // The entry in data is a reference into the list, so it must not be read after the shuffle;
    // the sound is played above for that reason. With twelve surprises the twelfth call brings the
    // pointer to 12, which wraps it to 0.
    if (++_currentObjPointer >= static_cast<int>(_eggGameDataArray.size())) {
        if (_randomize) Collections::Shuffle(_eggGameDataArray);
        _currentObjPointer = 0;
    }
}

void SEObjectHandler::Awake() {
    // The template's scale is remembered before it is zeroed, since the entry grows back to it;
    // the other way round the surprise would stay invisible.
    _startScale = transform()->localScale();
    transform()->SetLocalScale({0, 0, 0});
    transform()->SetPosition(_targetPos);
    _tweenPath = engine::Ref<engine::TweenAnimation>(GetComponent<engine::TweenAnimation>());
}

void SEObjectHandler::Start() {
    // The name of the loaded game decides this: where it contains the text, Exit prefers the
    // flight path to a sideways exit.
    _isPathAnimation = GameLoader::GameName.find("SurpriseEgg_Birds") != std::string::npos;
    _animator = engine::Ref<engine::Animator>(gameObject()->GetComponentInChildren<engine::Animator>());
}

// Scale and move run together for DURATION; OutBack overshoots a little and settles back. Start
// has to have run by the time of the callback, as EntryComplete reads the animator found there.
void SEObjectHandler::PlayEntryAnimation(engine::Vec3 position) {
    transform()->SetPosition(position);
    engine::Ref<SEObjectHandler> self(this);
    engine::Sequence::Create()
        .Append(engine::DoScale(transform(), _startScale, DURATION).SetEase(engine::Ease::OutBack))
        .Join(engine::DoMove(transform(), _targetPos, DURATION).SetEase(engine::Ease::OutBack))
        .AppendCallback([self] {
            if (self) self->StartCoroutine(self->EntryComplete());
        })
        .SetTarget(transform());
}

engine::Routine SEObjectHandler::EntryComplete() {
    if (auto* manager = SurpriseEggHandler::Instance()) manager->DestroyCurrentEgg();
    // Sideways and in-built surprises wait the full length of the first clip, others three
    // quarters: a sideways Drive of 0.6 s waits 0.6 s, an upward Hop of 1 s waits 0.75 s. With no
    // animator or clip the wait is 0.
    float length = 0;
    if (_animator)
        for (const auto& info : _animator->GetCurrentAnimatorClipInfo(0))
            if (info.clip) {
                length = info.clip->length();
                break;
            }
    co_await engine::WaitForSeconds(_isSideAnimation || _inBuiltAnimation ? length : 0.75f * length);
    if (!exiting()) PlayExitAnim();
}

void SEObjectHandler::PlayExitAnim() {
    if (exiting()) return;
    // The flag is set before the coroutine starts and is not cleared, so a surprise exits once and
    // calls for one next egg.
    exitStarted_ = true;
    ExitRoutine = StartCoroutine(Exit());
}

// The path is tested before the side flag, so in a path game a sideways surprise flies off too.
// The in-built case adds no wait, because on the timed route EntryComplete has already waited its
// whole clip.
engine::Routine SEObjectHandler::Exit() {
    if (_inBuiltAnimation) {
        // Its own animation took it away.
    } else if (_isPathAnimation && _tweenPath) {
        _tweenPath->Restart();
        co_await engine::WaitForSeconds(_tweenPath->duration + _tweenPath->delay);
    } else if (_isSideAnimation) {
        engine::DoMoveX(transform(), _isExitRight ? EXIT_X : -EXIT_X, 0.5f);
        co_await engine::WaitForSeconds(1.f);
    } else {
        engine::DoMoveY(transform(), EXIT_Y, 1.f);
        co_await engine::WaitForSeconds(1.f);
    }
    // The next egg is asked for first and the destroy comes last, as this coroutine runs on the
    // object being destroyed.
    if (auto* manager = SurpriseEggHandler::Instance()) manager->GenerateRandomEgg();
    engine::Destroy(gameObject());
}

void SEAnimationEventHandler::Start() {
    _seObjectHandler = engine::Ref<SEObjectHandler>(gameObject()->GetComponentInParent<SEObjectHandler>());
}

void SEAnimationEventHandler::PlayExitAnimation() {
    if (_seObjectHandler) _seObjectHandler->PlayExitAnim();
}

// The effect hangs under the manager's effects parent rather than under the surprise, so it can
// finish after the surprise is destroyed. It appears at this object's place, not at that of the
// art moved by the dance.
void SEAnimationEventHandler::EnableEffect(const std::string& effectTemplate) {
    auto* manager = SurpriseEggHandler::Instance();
    engine::GameObject* effect = engine::Instantiate(effectTemplate, manager ? manager->effectsParent() : nullptr);
    if (!effect) return;
    effect->transform()->SetPosition(transform()->position());
    effect->transform()->SetRotation(engine::Quat::Identity());
}

bool SEAnimationEventHandler::OnAnimationEvent(const std::string& function, const engine::AnimationEventArgs& args) {
    if (function == "PlayExitAnimation") {
        PlayExitAnimation();
        return true;
    }
    if (function == "EnableEffect") {
        EnableEffect(args.stringParameter);
        return true;
    }
    return false;
}

void SEEffectHandler::Start() {
    if (!_animator) _animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
    StartCoroutine(Show());
}

// The picture is hidden during the delay, so the effect does not show before its clip starts from
// time 0.
engine::Routine SEEffectHandler::Show() {
    engine::Ref<engine::SpriteRenderer> art(gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true));
    if (art) art->SetEnabled(false);
    co_await engine::WaitForSeconds(delay);
    if (art) art->SetEnabled(true);
    if (_animator) _animator->Play("Effect", 0, 0);
}

void SEEffectHandler::DestroyEffect() {
    // The component sits on a child of the effect template's root, so removing only its own object
    // would leave an empty root behind.
    engine::Transform* parent = transform()->parent();
    engine::Destroy(parent ? parent->gameObject() : gameObject());
}

bool SEEffectHandler::OnAnimationEvent(const std::string& function, const engine::AnimationEventArgs&) {
    if (function != "DestroyEffect") return false;
    DestroyEffect();
    return true;
}
