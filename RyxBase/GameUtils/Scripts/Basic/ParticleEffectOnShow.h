#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class ParticleSystem;
class Transform;
} // namespace engine

namespace RyxBase::GameUtils::Scripts::Basic {

// One particle effect, made on first use and then moved and replayed wherever it is asked for.
class ParticleEffectOnShow : public engine::Component {
public:
    // Template data.
    std::string _particleEffectTemplate;
    engine::Ref<engine::ParticleSystem> _particleSystem;

    void Start() override;
    void PlayParticleEffect(engine::Transform* particleEffectPositionTF);

private:
    engine::Ref<engine::Transform> _particleSystemTF;
};

} // namespace RyxBase::GameUtils::Scripts::Basic
