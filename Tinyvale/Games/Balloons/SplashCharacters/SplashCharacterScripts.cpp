/*
 * Moves splash characters from side to side and plays their reactions when asked. The movers step
 * the object each frame, then compare a tracked point with a range fixed in Start from the
 * screen's half width, so a later change of screen width does not move the turning points. The
 * animated walk adds end states shortly before each turn. Reactions are separate:
 * PlayExpressionAnim switches on an animator that Awake left off, plays one entry and leaves its
 * sound to a delayed coroutine.
 */
#include "Tinyvale/Games/Balloons/SplashCharacters/SplashCharacterScripts.h"

#include "Tinyvale/Games/Balloons/Common/RandomFromListGetter.h"
#include "core/PluginManager.h"
#include "core/ScreenBoundsManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"

void CharacterHandlerScript::Start() {
    for (auto* r : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>()) {
        // Sprites that already have a mask are passed over, so none gets a second one.
        if (!r->enabled() || !r->sprite || r->GetComponent<engine::SpriteMask>()) continue;
        r->gameObject()->AddComponent<engine::SpriteMask>()->sprite = r->sprite;
    }
}

void CharacterExpressionScript::Awake() { SetAnimatorFalse(); }

void CharacterExpressionScript::SetAnimatorFalse() {
    if (auto* a = myAnimator.get()) a->SetEnabled(false);
}

void CharacterExpressionScript::PlayExpressionAnim() {
    if (characterExpressionDataArray.empty()) {
        engine::Log::Warning("CharacterExpressionScript: '" + gameObject()->name + "' has no reactions");
        return;
    }
    // Without an animator the reaction still goes on: an entry is picked and its sound is played.
    auto* a = myAnimator.get();
    if (a) a->SetEnabled(true);
    int index = RandomFromListGetter::GetRandomNonRepetitiveNumber(
        usedCharacterExpressionListSet, static_cast<int>(characterExpressionDataArray.size()), true,
        lastElementRelaxationForCharacterExpression);
    randomCharacterExpressionIndex = index;
    const auto& entry = characterExpressionDataArray[static_cast<size_t>(index)];
    if (a) a->Play(entry.animationName, -1, 0);
    StartCoroutine(PlaySoundLater(entry.audioClip));
}

// The clip is taken by value, so the coroutine's own shared pointer keeps it alive through the
// wait.
engine::Routine CharacterExpressionScript::PlaySoundLater(std::shared_ptr<engine::AudioClip> clip) {
    co_await engine::WaitForSeconds{kSoundDelay};
    if (auto* pm = PluginManager::Instance()) pm->PlaySound(clip);
}

void CharacterMover::Start() {
    isMovingLeft = engine::Random::Range(0, 2) == 0;
    _initialXRange = ScreenBoundsManager::GetScreenHalfWidth() - xRangeOffset;
}

void CharacterMover::Move() {
    float dx = moveSpeed * engine::Time::deltaTime() * (isMovingLeft ? -1.f : 1.f);
    engine::Vec3 p = transform()->position();
    transform()->SetPosition({p.x + dx, p.y, p.z});
}

bool CharacterMover::TurnAtEdge() {
    float x = toTrackTransform->position().x;
    // Testing the direction too keeps a walker still beyond the edge from turning back on the next
    // frame.
    if (isMovingLeft && x < -_initialXRange) {
        isMovingLeft = false;
        return true;
    }
    if (!isMovingLeft && x > _initialXRange) {
        isMovingLeft = true;
        return true;
    }
    return false;
}

void CharacterMover::Update() {
    if (!toTrackTransform) return;
    Move();
    TurnAtEdge();
}

void CharacterMoverWithAnimator::Play(const std::string& state) {
    if (auto* a = myAnimator.get(); a && !state.empty()) a->Play(state);
}

void CharacterMoverWithAnimator::Start() {
    CharacterMover::Start();
    Play(isMovingLeft ? moveLeftAnimConstant : moveRightAnimConstant);
}

void CharacterMoverWithAnimator::Update() {
    if (!toTrackTransform) return;
    Move();
    // Lets the end state start once per crossing. With a range of 7.5 and an offset of 1, it
    // starts past 6.5 and the turn comes past 7.5.
    if (!isAnimationChanged) {
        float x = toTrackTransform->position().x;
        if (isMovingLeft && x < changeAnimationOffset - _initialXRange) {
            Play(leftEndAnimConstant);
            isAnimationChanged = true;
        } else if (!isMovingLeft && x > _initialXRange - changeAnimationOffset) {
            Play(rightEndAnimConstant);
            isAnimationChanged = true;
        }
    }
    if (TurnAtEdge()) isAnimationChanged = false;
}
