#include "core/LightControl.h"

#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"

void SetGradientAlpha(engine::MinMaxGradient& g, float alpha) {
    g.color.a = g.colorMin.a = g.colorMax.a = alpha;
    for (engine::Gradient* grad : {&g.gradient, &g.gradientMin, &g.gradientMax}) {
        if (grad->alphaKeys.empty()) grad->alphaKeys = {{alpha, 0}, {alpha, 1}};
        for (auto& k : grad->alphaKeys) k.alpha = alpha;
    }
}

engine::ParticleSystem* LightControl::LightSystem() const {
    engine::Transform* parent = particleLight ? particleLight->transform()->parent() : nullptr;
    return parent ? parent->gameObject()->GetComponent<engine::ParticleSystem>() : nullptr;
}

void LightControl::OnEnable() {
    hazeSystem_ = Haze ? Haze->GetComponent<engine::ParticleSystem>() : nullptr;
    lightPart_ = LightSystem();
}

void LightControl::Update() {
    if (Haze && Haze->activeSelf() != enableHaze) Haze->SetActive(enableHaze);
    if (lightPart_) lightPart_->lights.enabled = enableLight;
    if (hazeSystem_) SetGradientAlpha(hazeSystem_->main.startColor, hazeLevel / 255.f);
}

bool LightControl::CopyFieldsFrom(const engine::Component& other) {
    auto* o = dynamic_cast<const LightControl*>(&other);
    if (!o) return false;
    enableLight = o->enableLight, enableHaze = o->enableHaze, lightRange = o->lightRange;
    lightIntensity = o->lightIntensity, hazeLevel = o->hazeLevel, particleLight = o->particleLight, Haze = o->Haze;
    return true;
}

void LightControl2::OnEnable() {
    trailSystem_ = GetComponent<engine::ParticleSystem>();
    lightPart_ = LightSystem();
}

void LightControl2::Update() {
    if (lightPart_) lightPart_->lights.enabled = enableLight;
    if (trailSystem_) {
        trailSystem_->trails.enabled = enableHaze;
        SetGradientAlpha(trailSystem_->trails.colorOverLifetime, hazeLevel / 255.f);
    }
}
