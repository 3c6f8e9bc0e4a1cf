/*
 * Copies light and haze settings into particle systems and a glow sprite every frame. OnEnable
 * looks the systems up once, and Update writes to those that were found. LightControl and
 * LightControl2 share LightSystem and UpdateGlow but differ in what the haze settings drive: a
 * separate object and its start colour, or the trails of the component's own particle system.
 */
#include "core/LightControl.h"

#include <algorithm>

#include "engine/assets/ArtPainter.h"
#include "engine/assets/SpriteArt.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"

namespace {
constexpr const char* kGlowSprite = "LightControlGlow";

// A soft white disc fading to nothing at its rim, one world unit across.
void RegisterGlowSprite() {
    if (engine::SpriteArt::Has(kGlowSprite)) return;
    engine::SpriteRecipe recipe;
    recipe.width = recipe.height = 1;
    recipe.draw = [](engine::ArtPainter& p) {
        using engine::GradientStop;
        using engine::PaintColor;
        p.Fill(engine::ArtPath::Circle(0.5f, 0.5f, 0.5f),
               engine::Paint::Radial(0.5f, 0.5f, 0.5f,
                                     {GradientStop{0, PaintColor{1, 1, 1, 1}}, GradientStop{0.35f, PaintColor{1, 1, 1, 0.55f}},
                                      GradientStop{1, PaintColor{1, 1, 1, 0}}}));
    };
    engine::SpriteArt::Register(kGlowSprite, recipe);
}
} // namespace

// Writes the alpha into the plain colours and the gradients alike, so the result does not depend
// on which of them is in use. Existing keys keep their times; an empty list gets one key at each
// end.
void SetGradientAlpha(engine::MinMaxGradient& g, float alpha) {
    g.color.a = g.colorMin.a = g.colorMax.a = alpha;
    for (engine::Gradient* grad : {&g.gradient, &g.gradientMin, &g.gradientMax}) {
        if (grad->alphaKeys.empty()) grad->alphaKeys = {{alpha, 0}, {alpha, 1}};
        for (auto& k : grad->alphaKeys) k.alpha = alpha;
    }
}

// The system sits on the parent of particleLight; without a light or a parent the result is null.
engine::ParticleSystem* LightControl::LightSystem() const {
    engine::Transform* parent = particleLight ? particleLight->transform()->parent() : nullptr;
    return parent ? parent->gameObject()->GetComponent<engine::ParticleSystem>() : nullptr;
}

void LightControl::OnEnable() {
    hazeSystem_ = Haze ? Haze->GetComponent<engine::ParticleSystem>() : nullptr;
    lightPart_ = LightSystem();
}

void LightControl::UpdateGlow() {
    auto* light = particleLight.get();
    if (!light) return;
    // Built on first use as a child of the light, then reused; the sprite must be registered
    // before the cache is asked for it.
    if (!glow_) {
        RegisterGlowSprite();
        auto* go = engine::GameObject::Create("LightGlow", light->transform());
        auto* renderer = go->AddComponent<engine::SpriteRenderer>();
        renderer->sprite = engine::SpriteCache::Get(kGlowSprite, 128, 128.f);
        renderer->material = engine::Material::Create("LightGlow");
        renderer->material->blend = engine::BlendMode::Additive;
        renderer->sortingOrder = 1000; // over the sparks it lights
        glow_ = go;
    }
    auto* go = glow_.get();
    if (go->activeSelf() != enableLight) go->SetActive(enableLight);
    // The sprite is one unit across, so its scale equals the diameter. A negative range gives 0,
    // not a mirrored sprite.
    const float diameter = std::max(0.f, 2 * lightRange * kRangeToWorld);
    go->transform()->SetLocalScale({diameter, diameter, 1});
    if (auto* renderer = go->GetComponent<engine::SpriteRenderer>())
        renderer->color = engine::Color(1, 1, 1, std::clamp(lightIntensity * kGlowAlphaPerIntensity, 0.f, 1.f));
}

void LightControl::Update() {
    if (Haze && Haze->activeSelf() != enableHaze) Haze->SetActive(enableHaze);
    if (lightPart_) lightPart_->lights.enabled = enableLight;
    UpdateGlow();
    // A hazeLevel of 51 gives alpha 0.2.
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
    UpdateGlow();
    if (trailSystem_) {
        // Here enableHaze switches the trails, while the object itself stays active.
        trailSystem_->trails.enabled = enableHaze;
        SetGradientAlpha(trailSystem_->trails.colorOverLifetime, hazeLevel / 255.f);
    }
}
