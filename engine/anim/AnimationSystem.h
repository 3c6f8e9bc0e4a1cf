#pragma once
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace engine {

class Component;

// Something the animation phase advances once a frame (animators, legacy animations).
class IAnimationPlayer {
public:
    virtual ~IAnimationPlayer() = default;
    virtual void TickAnimation(float deltaTime, float unscaledDeltaTime) = 0;
};

// Runs enabled players in the engine's animation phase, in the order they were enabled. Registered
// with the current engine on first use; a new engine gets a new one.
class AnimationSystem : public EngineSystem {
public:
    static constexpr int kOrder = 100;
    // Null when no engine runs.
    static AnimationSystem* Get();

    void Add(Component* owner, IAnimationPlayer* player);
    void Remove(const Component* owner);
    void AnimationUpdate() override;
    size_t playerCount() const;

private:
    struct Entry {
        Ref<Component> owner;
        IAnimationPlayer* player;
    };
    std::vector<Entry> players_;
};

} // namespace engine
