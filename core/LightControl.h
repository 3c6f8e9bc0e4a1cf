#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class ParticleSystem;
struct MinMaxGradient;
} // namespace engine

// Sets a gradient's alpha everywhere and keeps its colours (the haze level of the fireworks effects).
void SetGradientAlpha(engine::MinMaxGradient& gradient, float alpha);

// The light and haze of a fireworks effect, from switches set in the editor; the particle renderer
// draws no real lights, so range and intensity are kept for the light's own use.
class LightControl : public engine::Component {
public:
    bool enableLight = true;
    bool enableHaze = true;
    float lightRange = 300;
    float lightIntensity = 1;
    float hazeLevel = 120; // 0..255
    engine::Ref<engine::GameObject> particleLight;
    engine::Ref<engine::GameObject> Haze;

    void OnEnable() override;
    void Update() override;
    bool CopyFieldsFrom(const engine::Component& other) override;
    std::unique_ptr<engine::Component> NewInstance() const override { return std::make_unique<LightControl>(); }

protected:
    engine::ParticleSystem* LightSystem() const;
    engine::Ref<engine::ParticleSystem> hazeSystem_;
    engine::Ref<engine::ParticleSystem> lightPart_;
};

// The same for a firework whose haze is its own particles' trails.
class LightControl2 : public LightControl {
public:
    LightControl2() { hazeLevel = 200; }

    void OnEnable() override;
    void Update() override;
    std::unique_ptr<engine::Component> NewInstance() const override { return std::make_unique<LightControl2>(); }

private:
    engine::Ref<engine::ParticleSystem> trailSystem_;
};
