#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/particles/ParticleSystem.h"

namespace RyxBase::GameUtils::Scripts::Effects {

// Tints a list of particle systems at once, so one effect template serves every colour.
class ParticleColorHandler : public engine::Component {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;

    void SetColor(engine::Color color) {
        for (auto& ps : particleSystems)
            if (ps) ps->main.startColor = color;
    }
    // Keeps each system's own start alpha.
    void SetColorWithAlpha(engine::Color color) {
        for (auto& ps : particleSystems)
            if (ps) ps->main.startColor = engine::Color(color.r, color.g, color.b, ps->main.startColor.color.a);
    }
};

} // namespace RyxBase::GameUtils::Scripts::Effects
