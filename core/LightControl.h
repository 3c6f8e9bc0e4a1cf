#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class ParticleSystem;
struct MinMaxGradient;
} // namespace engine

// Sets a gradient's alpha everywhere and keeps its colours (the haze level of the fireworks effects).
void SetGradientAlpha(engine::MinMaxGradient& gradient, float alpha);

// The light and haze of a fireworks effect, from switches set in the editor. The light is drawn as
// an additive glow at the light's place: its radius follows the range (a hundredth of a world unit
// per unit of range) and its brightness the intensity.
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
    static constexpr float kRangeToWorld = 0.01f;
    static constexpr float kGlowAlphaPerIntensity = 0.35f;
    // The drawn light (a child of particleLight), once made; null without a light object.
    engine::GameObject* glow() const { return glow_.get(); }
    std::unique_ptr<engine::Component> NewInstance() const override { return std::make_unique<LightControl>(); }

protected:
    engine::ParticleSystem* LightSystem() const;
    void UpdateGlow();
    engine::Ref<engine::GameObject> glow_;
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
