#pragma once
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace engine {

class ParticleSystem;

// Advances every enabled particle system in the engine's animation phase, then runs the stop actions of
// the ones that finished (after the loop, since disabling or destroying changes the list). One per engine,
// registered on first use.
class ParticleSystemUpdater : public EngineSystem {
public:
    static constexpr int kOrder = 150;
    // Null when no engine runs.
    static ParticleSystemUpdater* Get();
    static ParticleSystemUpdater* Current();

    void Add(ParticleSystem* system);
    void Remove(const ParticleSystem* system);
    void AnimationUpdate() override;
    size_t systemCount() const;

private:
    std::vector<Ref<ParticleSystem>> systems_;
};

} // namespace engine
