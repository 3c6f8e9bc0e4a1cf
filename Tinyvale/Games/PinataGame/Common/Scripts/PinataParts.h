#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class ParticleSystem;
} // namespace engine

namespace PinataGame::Common::Scripts {

// On each pinata template: the parts the handler drives.
class PinataTemplate : public engine::Component {
public:
    engine::Ref<engine::GameObject> _mainBody;
    engine::Ref<engine::ParticleSystem> _confettiParticleSystem, _hitParticleSystem, _smokeParticleSystem;
};

class PinataIndex : public engine::Component {
public:
    int _pinataIndex = 0;
};

// Chains its children into one rope: each child's hinge hangs from the child before it.
class RopeHelper : public engine::Component {
public:
    void Awake() override;
};

} // namespace PinataGame::Common::Scripts
