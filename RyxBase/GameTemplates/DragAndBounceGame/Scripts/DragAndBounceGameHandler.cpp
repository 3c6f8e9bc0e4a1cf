/*
 * Fills the screen with randomly chosen characters and animates them. StartGame derives a count
 * from the screen's shape, shuffles templates and positions, and places the characters under the
 * handler. A character looks the handler up in its own Start, runs an idle loop, and reports taps
 * and hits; the handler then picks a random clip and sound, while the character raises the
 * handler's events. The velocity stored at each fixed step decides whether a hit is hard enough.
 */
#include "RyxBase/GameTemplates/DragAndBounceGame/Scripts/DragAndBounceGameHandler.h"

#include <algorithm>
#include <cmath>

#include "RyxBase/Core/Scripts/MiniGameAudioHandler.h"
#include "RyxBase/GameTemplates/DragAndBounceGame/Scripts/ScreenColliderHandler.h"
#include "core/Log.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Screen.h"
#include "utils/Extensions/AnimatorExtensions.h"

namespace RyxBase::GameTemplates::DragAndBounceGame::Scripts {

using DevLog = KidsAppPlugin::Modules::Misc::Log;

// Walks from the end, swapping each element with one at or before it; the range's upper bound is
// exclusive, so i + 1 lets an element stay put. It works in place, so the handler's own lists
// change order.
template <class T>
void DragAndBounceGameHandler::ShuffleArray(std::vector<T>& array) {
    for (int i = static_cast<int>(array.size()) - 1; i >= 1; --i) std::swap(array[size_t(i)], array[size_t(engine::Random::Range(0, i + 1))]);
}

// With minimum 5 and ratio 2, a 1920 by 1080 screen gives 3.56, rounded to 4, so 9; 1080 by 1920
// gives 1.13, so 6. A 5:4 screen gives exactly 2.5, which rounds to 2, so 7.
int DragAndBounceGameHandler::CharacterCount(float width, float height, int minimum, int ratio) {
    // Written as a negation so that a NaN height is caught along with zero and negative ones.
    if (!(height > 0)) return minimum;
    const float product = width / height * static_cast<float>(ratio);
    return minimum + static_cast<int>(std::nearbyint(product)); // the default rounding: halves to even
}

void DragAndBounceGameHandler::Start() { _audioHandler = GetComponent<RyxBase::Core::Scripts::MiniGameAudioHandler>(); }

void DragAndBounceGameHandler::StartGame() {
    const int count = CharacterCount(float(engine::Screen::width()), float(engine::Screen::height()), minimumToSpawn, ratioMultiplier);
    if (static_cast<int>(spawnableObjects.size()) < count) DevLog::PrintWarning("Not enough objects to select from.");
    // Fewer templates or spawn positions than the screen asks for place what there is, rather than
    // nothing or past the end of the positions.
    const int placing = PlacedCount(count, static_cast<int>(spawnableObjects.size()), static_cast<int>(spawnPositions.size()));
    if (placing > 0) {
        // Must be taken before the shuffle, which loses track of which position was listed first.
        engine::Ref<engine::Transform> first = spawnPositions.front();
        ShuffleArray(spawnableObjects);
        ShuffleArray(spawnPositions);
        std::vector<engine::Ref<engine::Transform>> chosen(spawnPositions.begin(), spawnPositions.begin() + placing);
        // The first listed position keeps a place among the chosen: if the shuffle left it out, it
        // replaces the first pick. The check keeps it from being used twice.
        if (std::none_of(chosen.begin(), chosen.end(), [&](const auto& p) { return p.get() == first.get(); })) chosen[0] = first;
        for (int i = 0; i < placing; ++i) {
            engine::Transform* at = chosen[size_t(i)].get();
            if (!at) continue;
            engine::GameObject* go = engine::Instantiate(spawnableObjects[size_t(i)], at);
            if (!go) continue;
            // Spawning under the position sets where the character starts; it then becomes a child
            // of the handler instead.
            go->transform()->SetParent(transform(), true);
            _placed.emplace_back(go->transform());
        }
    }
    SetScreenBoundariesMaterial();
}

void DragAndBounceGameHandler::SetScreenBoundariesMaterial() {
    if (auto* walls = ScreenColliderHandler::Instance()) walls->SetScreenBoundariesColliderMaterial(physicMaterial);
}

bool DragAndBounceGameHandler::IsPlayingTheAnimationInGroup(const std::vector<std::string>& group, const engine::Animator* animator) {
    if (!animator) return false;
    return std::any_of(group.begin(), group.end(), [animator](const std::string& clip) {
        return Library::Extensions::AnimatorExtensions::IsPlaying(animator, clip);
    });
}

void DragAndBounceGameHandler::PlayFrom(engine::Transform* target, const std::vector<std::string>& group, const std::vector<AudioClipPtr>& sounds) {
    if (!target || group.empty()) return;
    auto* animator = target->GetComponentInChildren<engine::Animator>();
    // A clip of the same group that is still playing is left to finish, and no sound is added, so
    // quick repeats don't stack up.
    if (!animator || IsPlayingTheAnimationInGroup(group, animator)) return;
    animator->Play(group[size_t(engine::Random::Range(0, static_cast<int>(group.size())))], 0, 0);
    // An empty sound list plays nothing rather than reading past it.
    if (_audioHandler && !sounds.empty()) _audioHandler->PlaySound(sounds[size_t(engine::Random::Range(0, static_cast<int>(sounds.size())))]);
}

void DragAndBounceGameHandler::PlayMovingAnimation(engine::Transform* target) { PlayFrom(target, moveAnimations, tapSoundClips); }

void DragAndBounceGameHandler::PlayHitAnimation(engine::Transform* target) { PlayFrom(target, hitAnimations, hitSoundClips); }

// Expressions have the lowest rank: a running hit or move clip blocks them, but an expression may
// replace another.
void DragAndBounceGameHandler::PlayRandomExpressionAnimation(engine::Transform* target) {
    if (!target || expressionAnimations.empty()) return;
    auto* animator = target->GetComponentInChildren<engine::Animator>();
    if (!animator || IsPlayingTheAnimationInGroup(hitAnimations, animator) || IsPlayingTheAnimationInGroup(moveAnimations, animator)) return;
    animator->Play(expressionAnimations[size_t(engine::Random::Range(0, static_cast<int>(expressionAnimations.size())))], 0, 0);
}

// ---- The character ----

void DragAndBounce_Object::Start() {
    _gameHandler = DragAndBounceGameHandler::Instance();
    _rb = GetComponent<engine::Rigidbody2D>();
    StartCoroutine(IdleRoutine());
}

engine::Routine DragAndBounce_Object::IdleRoutine() {
    // The upper bound is exclusive, so the wait is 5 to 8 whole seconds. It is drawn once, giving
    // each character its own steady rhythm; the first expression comes without a wait.
    const float wait = static_cast<float>(engine::Random::Range(5, 9));
    for (;;) {
        if (auto* h = _gameHandler.get()) h->PlayRandomExpressionAnimation(transform());
        co_await engine::WaitForSeconds(wait);
    }
}

void DragAndBounce_Object::FixedUpdate() {
    // Kept from step to step because a bounce changes the body's velocity, and OnHit needs the
    // speed from before it.
    if (_rb) _velocityBeforeImpact = _rb->velocity();
}

void DragAndBounce_Object::OnTap() {
    auto* h = _gameHandler.get();
    if (!h) return;
    h->PlayMovingAnimation(transform());
    // Raised even when a move clip was already playing and PlayMovingAnimation did nothing.
    h->onTapEvent.Invoke();
}

void DragAndBounce_Object::OnHit() {
    auto* h = _gameHandler.get();
    // Measures this character's own speed, not the other body's: (6, 8) has length 10 and counts,
    // (6, 7) is about 9.2 and doesn't.
    if (!h || _velocityBeforeImpact.Length() < kHitSpeed) return;
    h->PlayHitAnimation(transform());
    h->onHitEvent.Invoke();
}

} // namespace RyxBase::GameTemplates::DragAndBounceGame::Scripts
