#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class ParticleSystem;
}

// Sets the start colour of a list of particle systems.
class ParticleColorHandler : public engine::Component {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> _particleSystems; // template data

    void SetColor(engine::Color color);
    // Keeps each system's own alpha.
    void SetColorWithAlpha(engine::Color color);
};

// Sets the sorting layer or order of a list of particle systems' renderers.
class ParticleLayerHandler : public engine::Component {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> _particleSystems; // template data

    // The mask's integer value is taken as the layer's identifier.
    void SetSortingLayer(int layerMaskValue);
    void SetSortingLayer(const std::string& layerName);
    void SetOrder(int value);
};
