/*
 * Plays the frog's animations and the game's sounds for the rest of the game. Callers reach the
 * manager through Instance, which passes animation requests on to the frog and starts a coroutine
 * for each sound, so a delay does not hold up the caller.
 */
#include "Tinyvale/Games/Balloons/PopToFeed/PopToFeedManager.h"

#include "core/PluginManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {
engine::Ref<PopToFeedManager>& InstanceRef() {
    static engine::Ref<PopToFeedManager> ref;
    return ref;
}
} // namespace

void CharacterScript::PlayAnimation(FrogAnimations anim) {
    auto* a = animator.get();
    if (!a) return;
    switch (anim) {
    // Starting at time 0 makes the clip begin again even if that state is already playing.
    case FrogAnimations::idle: a->Play(frogIdleAnimConstant, -1, 0); break;
    case FrogAnimations::LookUp: a->Play(frogLookUpAnimConstant, -1, 0); break;
    case FrogAnimations::Eat: a->Play(frogEatAnimConstant, -1, 0); break;
    case FrogAnimations::Sad: a->Play(frogSadAnimConstant, -1, 0); break;
    default: engine::Log::Error("CharacterScript.PlayAnimation: _currentAnimToPlay is out of range"); break;
    }
}

engine::Vec2 CharacterScript::GetMouthPos() const {
    // Without a mouth set, the frog's own position is used.
    engine::Transform* t = characterMouthPos ? characterMouthPos.get() : transform();
    engine::Vec3 p = t->position();
    return {p.x, p.y};
}

PopToFeedManager* PopToFeedManager::Instance() { return InstanceRef().get(); }

void PopToFeedManager::Awake() {
    if (!InstanceRef()) InstanceRef() = engine::Ref<PopToFeedManager>(this);
}

void PopToFeedManager::PlayCharacterAnimation(CharacterScript::FrogAnimations anim) {
    if (auto* c = characterScript.get()) c->PlayAnimation(anim);
}

void PopToFeedManager::PlayWrongAudio(float delay) { StartCoroutine(DelayPlayAudio(&wrongAudioArray, delay)); }
void PopToFeedManager::PlayDropInWaterAudio(float delay) { StartCoroutine(DelayPlayAudio(&dropInWaterAudioArray, delay)); }
void PopToFeedManager::PlayEatingAudio(float delay) { StartCoroutine(DelayPlayAudio(&eatingAudioArray, delay)); }

// Takes the list by pointer and picks the clip after the delay, so changes made meanwhile count.
// The list must outlive the wait, which the manager's own members do.
engine::Routine PopToFeedManager::DelayPlayAudio(const AudioList* list, float delay) {
    if (!list) co_return;
    if (delay > 0) co_await engine::WaitForSeconds{delay};
    // An empty list has to leave here, as there would be no valid index to draw.
    if (list->empty()) co_return;
    const auto& clip = (*list)[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list->size())))];
    if (auto* pm = PluginManager::Instance()) pm->PlaySound(clip);
}
