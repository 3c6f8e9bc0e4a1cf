#pragma once
#include <deque>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
} // namespace engine

namespace RyxBase::GameUtils::Scripts::Basic {

// A pool of tap particles made once, so that taps create no objects. Requests are dropped while
// every pooled particle is in flight.
class ParticleEffectsHelper : public engine::Component {
public:
    static constexpr int MAX_COUNT = 50;
    // How long a particle played at a bare position (or one without a system) stays out of the pool.
    static constexpr float kPositionReturnSeconds = 3.f;

    std::string tapParticle; // template data

    void Start() override;

    void PlayParticleOnMultipleLocations(engine::Transform* playTransformPosition);
    void PlayParticleOnMultipleLocations(engine::Vec3 position);

    int pooledCount() const { return static_cast<int>(_particles.size()); }

private:
    engine::GameObject* TakeFromPool();
    // Plain pointers in: the routines take their own weak handles in their first step.
    engine::Routine ReturnWhenStopped(engine::GameObject* pooled, engine::ParticleSystem* system);
    engine::Routine ReturnAfter(engine::GameObject* pooled, float seconds);

    std::deque<engine::Ref<engine::GameObject>> _particles;
    engine::Ref<engine::Transform> _parentTransform;
};

} // namespace RyxBase::GameUtils::Scripts::Basic
