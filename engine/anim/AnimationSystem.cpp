/*
 * Keeps a list of players, each paired with the component that owns it, and ticks them in list
 * order. Remove only empties an entry's owner, and the next AnimationUpdate erases such entries
 * before it ticks, so a player removed during a tick does not shift the indices the loop is using.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace engine {

AnimationSystem* AnimationSystem::Get() {
    Engine* engine = Engine::Instance();
    if (!engine) return nullptr;
    if (auto s = engine->GetSystem<AnimationSystem>()) return s.get();
    auto s = std::make_shared<AnimationSystem>();
    engine->AddSystem(s, kOrder);
    return s.get();
}

void AnimationSystem::Add(Component* owner, IAnimationPlayer* player) {
    for (auto& e : players_)
        if (e.owner.get() == owner) return;
    players_.push_back({Ref<Component>(owner), player});
}

void AnimationSystem::Remove(const Component* owner) {
    for (auto& e : players_)
        if (e.owner.Raw() == owner) e.owner.Reset();
}

size_t AnimationSystem::playerCount() const {
    return static_cast<size_t>(std::count_if(players_.begin(), players_.end(), [](const Entry& e) { return e.owner.get(); }));
}

void AnimationSystem::AnimationUpdate() {
    std::erase_if(players_, [](const Entry& e) { return !e.owner; });
    float dt = Time::deltaTime(), unscaled = Time::unscaledDeltaTime();
    // Players enabled by a tick this frame start next frame; ones removed are skipped.
    size_t n = players_.size();
    // Walks by index because a tick may call Add, which can reallocate the vector and would
    // invalidate iterators.
    for (size_t i = 0; i < n && i < players_.size(); ++i) {
        if (!players_[i].owner) continue;
        IAnimationPlayer* p = players_[i].player;
        p->TickAnimation(dt, unscaled);
    }
}

} // namespace engine
