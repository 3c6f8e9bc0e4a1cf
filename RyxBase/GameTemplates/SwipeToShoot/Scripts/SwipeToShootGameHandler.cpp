/*
 * Turns a press, drag and release into a unit direction and flings pooled characters along it.
 * PressAt and DragTo record the two ends; Release measures them, stores SwipeDirection and invokes
 * onSwipedInAnyDirectionEvent. SpawnTheObject reads that direction and the press point, so it
 * belongs after a recognised swipe. It launches the front character of the ring through
 * MoveTheObject and puts it at the back, while a routine on the character's body switches it off
 * once it leaves the view. OnContact on a character leads to the bursts and the hit sound.
 */
#include "RyxBase/GameTemplates/SwipeToShoot/Scripts/SwipeToShootGameHandler.h"

#include <cmath>

#include "RyxBase/Core/Scripts/MiniGameAudioHandler.h"
#include "RyxBase/GameUtils/Scripts/Basic/ParticleEffectsHelper.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "utils/Extensions/AnimatorExtensions.h"

namespace RyxBase::GameTemplates::SwipeToShoot::Scripts {

// ---- Swipes ----

void SwipeInAnyDirection::Awake() {
    if (swipeTrail) swipeTrail->SetActive(false);
    Camera = engine::Camera::main();
}

void SwipeInAnyDirection::MoveTrail(engine::Vec2 screen) {
    engine::Camera* cam = Camera ? Camera.get() : engine::Camera::main();
    if (!swipeTrail || !cam) return;
    engine::Vec3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 10});
    swipeTrail->transform()->SetPosition({w.x, w.y, 0});
}

void SwipeInAnyDirection::OnPointerDown(engine::ui::PointerEventData& e) { PressAt(e.position); }
void SwipeInAnyDirection::OnDrag(engine::ui::PointerEventData& e) { DragTo(e.position); }
void SwipeInAnyDirection::OnPointerUp(engine::ui::PointerEventData&) { Release(); }

void SwipeInAnyDirection::PressAt(engine::Vec2 screen) {
    _isSwiping = true;
    StartTouchPosition = screen;
    EndTouchPosition = screen; // a release without a drag measures nothing
    // Moved before it is shown, so the trail does not appear where the last swipe ended.
    MoveTrail(screen);
    if (swipeTrail) swipeTrail->SetActive(true);
}

void SwipeInAnyDirection::DragTo(engine::Vec2 screen) {
    EndTouchPosition = screen;
    MoveTrail(screen);
}

void SwipeInAnyDirection::Release() {
    // The check needs _isSwiping still set, so the flag is cleared after it. A release without a
    // press is ignored there.
    CheckSwipeDirection();
    _isSwiping = false;
    if (swipeTrail) swipeTrail->SetActive(false);
}

void SwipeInAnyDirection::CheckSwipeDirection() {
    if (!_isSwiping) return;
    const engine::Vec2 d = EndTouchPosition - StartTouchPosition;
    // A move of (30, 40) has length 50 and is refused; (60, 80) has length 100 and gives the
    // direction (0.6, 0.8). A refused move leaves the former SwipeDirection in place.
    if (d.Length() <= MinSwipeDistance) return;
    SwipeDirection = d.Length() > 1e-6f ? d * (1.f / d.Length()) : engine::Vec2{};
    onSwipedInAnyDirectionEvent.Invoke();
}

// ---- Launches ----

void SwipeToShootGameHandler::Start() {
    _particleEffectsHelper = GetComponent<RyxBase::GameUtils::Scripts::Basic::ParticleEffectsHelper>();
    _gameAudio = GetComponent<RyxBase::Core::Scripts::MiniGameAudioHandler>();
    _spawnedObjects.clear();
    GenerateSpawnableObjects();
}

void SwipeToShootGameHandler::GenerateSpawnableObjects() {
    if (maxSpawnableObjects < 1 || spawnableTemplates.empty()) return;
    engine::Ref<SwipeToShootGameHandler> self(this);
    for (int i = 0; i < maxSpawnableObjects; ++i) {
        // Templates are used in turn: with 3 of them, characters 0, 3 and 6 come from the first.
        engine::GameObject* go = engine::Instantiate(spawnableTemplates[size_t(i) % spawnableTemplates.size()], transform());
        if (!go) continue;
        go->transform()->SetPosition({0, 0, 0});
        go->transform()->SetRotation(engine::Quat::Identity());
        go->SetActive(false);
        _spawnedObjects.emplace_back(go);
        if (auto* character = go->GetComponent<SwipeToShoot_Object>()) {
            engine::Ref<engine::Transform> t(go->transform());
            character->onCollisionEvent.AddListener([self, t] {
                if (!self || !t) return;
                if (auto* bursts = self->_particleEffectsHelper.get()) bursts->PlayParticleOnMultipleLocations(t.get());
                if (self->_gameAudio && self->targetHitSound) self->_gameAudio->PlaySound(self->targetHitSound);
            });
        }
    }
}

// The ring turns by one at each launch, so with 50 characters the 51st launch takes the first one
// again, even if it is still flying. Destroyed characters are dropped when they reach the front.
void SwipeToShootGameHandler::SpawnTheObject() {
    while (!_spawnedObjects.empty() && !_spawnedObjects.front()) _spawnedObjects.pop_front();
    if (_spawnedObjects.empty()) return;
    engine::Ref<engine::GameObject> next = _spawnedObjects.front();
    _spawnedObjects.pop_front();
    engine::Camera* cam = Camera ? Camera.get() : engine::Camera::main();
    engine::Vec3 at = cam ? cam->ScreenToWorldPoint({StartTouchPosition.x, StartTouchPosition.y, 0}) : engine::Vec3{};
    next->transform()->SetPosition({at.x, at.y, 0});
    // A swipe straight up, (0, 1), gives 90 degrees and one to the left, (-1, 0), gives 180.
    next->transform()->SetEulerAngles({0, 0, std::atan2(SwipeDirection.y, SwipeDirection.x) * engine::kRad2Deg});
    next->SetActive(true);
    MoveTheObject(next.get(), SwipeDirection);
    _spawnedObjects.push_back(next);
}

void SwipeToShootGameHandler::MoveTheObject(engine::GameObject* character, engine::Vec2 direction) {
    auto* body = character->GetComponent<engine::Rigidbody2D>();
    if (!body) {
        engine::Log::Error("SwipeToShoot: the character's template has no 2D rigid body");
        return;
    }
    // A recognised swipe's direction has length 1, so the speed comes from the random range and
    // not from the length of the swipe.
    body->SetVelocity(direction * engine::Random::Range(minimumMoveSpeed, maximumMoveSpeed));
    if (auto* c = character->GetComponent<SwipeToShoot_Object>()) {
        // Eyes that turn with the character would be upside down at 180 degrees; their own half
        // turn brings the sum to 360.
        if (direction.x < 0) c->SetRotations();
        else c->ResetEyesRotation();
        c->SetExpressionAnimation(GetRandomExpressionAnim());
    }
    // The watch belongs to the character, so a relaunch while it flies replaces it.
    body->StopAllCoroutines();
    body->StartCoroutine(AddObjectBackToQueueWhenOutOfBounds(character));
}

std::string SwipeToShootGameHandler::GetRandomExpressionAnim() const {
    if (expressionAnimations.empty()) return {};
    return expressionAnimations[size_t(engine::Random::Range(0, static_cast<int>(expressionAnimations.size())))];
}

// Despite the name, this adds nothing to the ring, since SpawnTheObject has already put the
// character at the back; it only switches the character off. The test uses the character's
// position, so it is hidden when that point leaves the 0 to 1 viewport range, whatever its size.
engine::Routine SwipeToShootGameHandler::AddObjectBackToQueueWhenOutOfBounds(engine::GameObject* character) {
    engine::Ref<engine::GameObject> go(character);
    for (;;) {
        co_await engine::NextFrame{};
        engine::Camera* cam = engine::Camera::main();
        if (!go || !cam) co_return;
        engine::Vec3 v = cam->WorldToViewportPoint(go->transform()->position());
        if (v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1) {
            go->SetActive(false);
            co_return;
        }
    }
}

void SwipeToShootGameHandler::ChooseAndPlayRandomFallClip() {
    if (!_gameAudio || moveSounds.empty()) return;
    // Clips play in order and wrap round: with 3 clips, successive calls play 0, 1, 2, 0.
    _gameAudio->PlaySound(moveSounds[size_t(_previousIndex) % moveSounds.size()]);
    ++_previousIndex;
}

// ---- Characters ----

void SwipeToShoot_Object::SetRotations() {
    if (!eyesTransform) return;
    engine::Vec3 e = eyesTransform->localEulerAngles();
    // The angle is set to 180, not added, so repeated launches to the left keep the same pose.
    eyesTransform->SetLocalEulerAngles({e.x, e.y, 180});
}

void SwipeToShoot_Object::ResetEyesRotation() {
    if (eyesTransform) eyesTransform->SetLocalRotation(engine::Quat::Identity());
}

void SwipeToShoot_Object::SetExpressionAnimation(const std::string& name) {
    if (name.empty() || !eyesTransform) return;
    auto* animator = eyesTransform->GetComponent<engine::Animator>();
    if (!animator || Library::Extensions::AnimatorExtensions::IsPlaying(animator, name)) return;
    animator->Play(name, 0, 0);
}

void SwipeToShoot_Object::OnContact() { onCollisionEvent.Invoke(); }

} // namespace RyxBase::GameTemplates::SwipeToShoot::Scripts
