/*
 * Takes a balloon from its rope to its burst and then has the empty place refilled. A press
 * remembers the rope, detaches the balloon and starts the fall; a trigger contact with the
 * character or the ground sets off the splash; destruction asks the spawner for a replacement. The
 * rope remembered at the press is what links the last step to the first, since the detached
 * balloon has no parent left to ask.
 */
#include "Tinyvale/Games/Floatsy/Games/BalloonWaterSplat/BalloonSplatHandler.h"

#include "Tinyvale/Games/Balloons/Common/BalloonDataSetter.h"
#include "Tinyvale/Games/Balloons/SplashCharacters/SplashCharacterScripts.h"
#include "Tinyvale/Games/Floatsy/Games/BalloonWaterSplat/BalloonWaterSplatSpawnner.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/TransformTweens.h"

using Tinyvale::Games::Floatsy::Games::BalloonWaterSplat::Scripts::BalloonWaterSplatSpawnner;

void BalloonSplatHandler::Awake() {
    balloonDataSetter = engine::Ref<BalloonDataSetter>(GetComponent<BalloonDataSetter>());
}

void BalloonSplatHandler::OnPointerDown(engine::GameObject*, engine::Vec3) {
    if (isDetached) return;
    auto* spawner = BalloonWaterSplatSpawnner::instance();
    if (spawner) spawner->PlayBalloonFallSound(0);
    engine::Transform* holder = transform()->parent();
    // Must be read before the detach below. The chain upwards is balloon, holder, rope, spawn
    // point, so startParent is the rope.
    startParent = engine::Ref<engine::Transform>(holder ? holder->parent() : nullptr);
    if (!balloonDataSetter) balloonDataSetter = engine::Ref<BalloonDataSetter>(GetComponent<BalloonDataSetter>());
    if (auto* setter = balloonDataSetter.get())
        setter->SetBalloonMovementData(true, BalloonDataSO::BalloonMoveDirection::Bottom, balloonFallSpeed);
    transform()->SetParent(nullptr, true);
    // It hung at the rope's tilt; it straightens as it falls, so it drops plumb.
    engine::DoRotate(transform(), {0, 0, 0}, 0.15f).SetTarget(gameObject());
    isDetached = true;
    // The empty rope is hidden and its spawn point set back to idle. The timed destroy covers a
    // balloon that hits nothing: it still ends, and OnDestroy can then refill the point.
    if (balloonDataSetter && startParent) {
        startParent->gameObject()->SetActive(false);
        if (auto* point = startParent->parent())
            if (auto* anim = point->GetComponent<engine::Animator>()) StartSetAnimation(anim, BalloonWaterSplatSpawnner::ropeIdle, 0);
        engine::Destroy(gameObject(), balloonSelfDestroyTime);
    }
}

void BalloonSplatHandler::OnTriggerEnter2D(engine::Collider2D* other) {
    if (burst_ || !other) return;
    auto* spawner = BalloonWaterSplatSpawnner::instance();
    const std::string& tag = other->gameObject()->tag;
    if (tag == "Player") {
        auto* main = other->GetComponent<MainTransformScript>();
        engine::Transform* target = main ? main->GetMainTransform() : nullptr;
        // Returns before burst_ is set, so a contact without a target does not use up the
        // balloon's single burst.
        if (!target) return;
        burst_ = true;
        if (balloonDataSetter) balloonPopEffectColor = balloonDataSetter->balloonPopEffectColor;
        engine::Vec3 p = transform()->position();
        if (spawner) {
            // SpawnSplash also plays the splash sound and SpawnSplash_Old does not, so the pair is
            // heard once.
            spawner->SpawnSplash(p, target, balloonPopEffectColor, false, 1, true);
            spawner->SpawnSplash_Old(p, target, balloonPopEffectColor, false, 2, true);
        }
        PlayPopEffect();
        if (auto* expressions = target->GetComponent<CharacterExpressionScript>()) expressions->PlayExpressionAnim();
        engine::Log::Info("WaterSplat: a balloon splashed the " + target->gameObject()->name);
    } else if (tag == "Ground") {
        burst_ = true;
        if (balloonDataSetter) balloonPopEffectColor = balloonDataSetter->balloonPopEffectColor;
        engine::Vec3 p = transform()->position();
        if (spawner) {
            spawner->SpawnSplash(p, other->transform(), balloonPopEffectColor, true, 0.5f, false);
            spawner->SpawnSplash_Old(p, other->transform(), balloonPopEffectColor, true, 0.5f, false);
        }
        PlayPopEffect();
        engine::Log::Info("WaterSplat: a balloon burst on the ground");
    }
}

void BalloonSplatHandler::OnDestroy() {
    auto* spawner = BalloonWaterSplatSpawnner::instance();
    // No refill is requested when the spawner is gone or inactive, or when the balloon was never
    // pressed and startParent is still empty. The wait runs on the spawner because this object is
    // going away.
    if (!spawner || !spawner->gameObject()->activeInHierarchy() || !startParent) return;
    if (auto* point = startParent->parent()) spawner->StartSpawnBalloonAfterDelay(point);
}

void BalloonSplatHandler::StartSetAnimation(engine::Animator* animator, const std::string& state, float delay) {
    StartCoroutine(SetAnimation(engine::Ref<engine::Animator>(animator), state, delay));
}

engine::Routine BalloonSplatHandler::SetAnimation(engine::Ref<engine::Animator> animator, std::string state, float delay) {
    // The reference and the string are the coroutine's own copies, and the animator is checked
    // after the wait, when it may have gone.
    co_await engine::WaitForSeconds{delay};
    if (animator && !state.empty()) animator->Play(state);
}
