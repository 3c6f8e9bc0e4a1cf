#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class PaintManager;
class ParticleSystem;
class Camera;
} // namespace engine

namespace Tinyvale::Games::ScratchCardSurprise::Scripts {

// A cover shown under a finger that is already down starts taking paint at once.
class PaintingCorrection : public engine::Component {
public:
    engine::Ref<engine::PaintManager> _paintManager;
    bool isDone = false;

    void Update() override;
    void OnDisable() override { isDone = false; }
};

// Snow that follows the finger.
class SnowTrailHandler : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> _particleSystem;
    engine::Vec2 _currentMousePosition{};

    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Camera> _camera;
};

} // namespace Tinyvale::Games::ScratchCardSurprise::Scripts
