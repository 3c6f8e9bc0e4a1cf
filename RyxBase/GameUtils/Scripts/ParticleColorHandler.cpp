/*
 * Writes a colour, sorting layer or order to a list of particle systems, skipping empty
 * references. Colours go straight into each system's main settings, while the sorting setters
 * share one helper that looks up the renderer on the system's object.
 */
#include "RyxBase/GameUtils/Scripts/ParticleColorHandler.h"

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"

namespace {
// Calls f for each listed system whose object has a renderer; the others are passed over silently.
template <class F>
void EachRenderer(const std::vector<engine::Ref<engine::ParticleSystem>>& systems, F&& f) {
    for (const auto& ps : systems)
        if (ps)
            if (auto* r = ps->gameObject()->GetComponent<engine::ParticleSystemRenderer>()) f(*r);
}
} // namespace

void ParticleColorHandler::SetColor(engine::Color color) {
    for (auto& ps : _particleSystems)
        if (ps) ps->main.startColor = engine::MinMaxGradient(color);
}

void ParticleColorHandler::SetColorWithAlpha(engine::Color color) {
    for (auto& ps : _particleSystems) {
        if (!ps) continue;
        // The parameter is a by-value copy, so its alpha can be overwritten for each system in
        // turn while r, g and b stay as given.
        color.a = ps->main.startColor.color.a;
        ps->main.startColor = engine::MinMaxGradient(color);
    }
}

void ParticleLayerHandler::SetSortingLayer(int layerMaskValue) {
    EachRenderer(_particleSystems, [&](engine::Renderer& r) { r.sortingLayerID = layerMaskValue; });
}

void ParticleLayerHandler::SetSortingLayer(const std::string& layerName) {
    EachRenderer(_particleSystems, [&](engine::Renderer& r) { r.SetSortingLayerName(layerName); });
}

void ParticleLayerHandler::SetOrder(int value) {
    EachRenderer(_particleSystems, [&](engine::Renderer& r) { r.sortingOrder = value; });
}
