/*
 * Holds a table of named particle looks, each a function that writes module settings and picks a
 * sprite on a particle system. Configure looks the name up, runs its builder and then applies the
 * start colour. Spawn does the same on a new object, which it stops first, sets to destroy itself
 * at the end and then plays. A builder writes only the fields its look needs, so other fields keep
 * what the system already had.
 */
#include "engine/particles/ParticlePresets.h"

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"

namespace engine::ParticlePresets {
namespace {

AnimationCurve Shrink() { return AnimationCurve::Linear({{0.f, 1.f}, {1.f, 0.f}}); }
// Opaque until `holdUntil`, then a straight fade to nothing at the end of life: with 0.55, alpha
// is 0.5 at age 0.775. The white colour keys leave the start colour's hue alone, as this gradient
// multiplies it.
Gradient FadeOut(float holdUntil) {
    return Gradient({{Color::White(), 0.f}, {Color::White(), 1.f}}, {{1.f, 0.f}, {1.f, holdUntil}, {0.f, 1.f}});
}

void FireworkBurst(ParticleSystem& ps) {
    ps.main.loop = false;
    ps.main.duration = 0.3f;
    ps.main.startLifetime = MinMaxCurve(0.9f, 1.5f);
    ps.main.startSpeed = MinMaxCurve(3.5f, 6.5f);
    ps.main.startSize = MinMaxCurve(0.18f, 0.34f);
    ps.main.gravityModifier = 0.12f;
    ps.main.simulationSpace = ParticleSystemSimulationSpace::World;
    ps.emission.rateOverTime = 0.f;
    // With the steady rate at 0, the bursts are the only source: 90 to 120 sparks in total. Both
    // burst times must stay within the 0.3 s duration.
    ps.emission.SetBursts({ParticleBurst(0.f, MinMaxCurve(70.f, 90.f)), ParticleBurst(0.12f, MinMaxCurve(20.f, 30.f))});
    ps.shape.shapeType = ParticleSystemShapeType::Circle;
    ps.shape.radius = 0.1f;
    ps.limitVelocityOverLifetime.enabled = true;
    // Drag does the slowing here; with `dampen` at its default of 0 the speed cap removes nothing.
    ps.limitVelocityOverLifetime.drag = 1.6f;
    ps.colorOverLifetime.enabled = true;
    ps.colorOverLifetime.color = FadeOut(0.55f);
    ps.sizeOverLifetime.enabled = true;
    ps.sizeOverLifetime.size = MinMaxCurve(1.f, AnimationCurve::Linear({{0.f, 1.f}, {0.6f, 0.8f}, {1.f, 0.1f}}));
    auto* r = ps.GetRenderer();
    r->SetSprite("Star");
    r->blendMode = BlendMode::Additive;
}

void Fountain(ParticleSystem& ps) {
    ps.main.loop = false;
    ps.main.duration = 1.6f;
    ps.main.startLifetime = MinMaxCurve(0.9f, 1.2f);
    ps.main.startSpeed = MinMaxCurve(8.f, 10.5f);
    ps.main.startSize = MinMaxCurve(0.12f, 0.26f);
    // Under full gravity a spark launched straight up at 8 to 10.5 climbs for about 0.82 to 1.07
    // s, so lifetime and speed need tuning together for the jet to be seen turning over.
    ps.main.gravityModifier = 1.f;
    ps.main.simulationSpace = ParticleSystemSimulationSpace::World;
    ps.emission.rateOverTime = 90.f;
    ps.shape.shapeType = ParticleSystemShapeType::Cone;
    ps.shape.angle = 9;
    ps.shape.radius = 0.15f;
    ps.colorOverLifetime.enabled = true;
    ps.colorOverLifetime.color = FadeOut(0.6f);
    ps.sizeOverLifetime.enabled = true;
    ps.sizeOverLifetime.size = MinMaxCurve(1.f, Shrink());
    auto* r = ps.GetRenderer();
    r->SetSprite("Circle");
    r->blendMode = BlendMode::Additive;
}

void SparkleTrail(ParticleSystem& ps) {
    ps.main.loop = true;
    ps.main.duration = 1.f;
    ps.main.startLifetime = MinMaxCurve(0.45f, 0.8f);
    ps.main.startSpeed = MinMaxCurve(0.2f, 1.1f);
    ps.main.startSize = MinMaxCurve(0.2f, 0.42f);
    ps.main.startRotation = MinMaxCurve(0.f, 360.f);
    // World space leaves the stars where they were born; in local space they would move along with
    // the emitter.
    ps.main.simulationSpace = ParticleSystemSimulationSpace::World;
    ps.emission.rateOverTime = 14.f;
    // Adds to the rate over time: an emitter moving 2 units a second gives 14 + 18 = 32 stars a
    // second, one at rest 14.
    ps.emission.rateOverDistance = 9.f;
    ps.shape.shapeType = ParticleSystemShapeType::Circle;
    ps.shape.radius = 0.15f;
    ps.rotationOverLifetime.enabled = true;
    ps.rotationOverLifetime.z = MinMaxCurve(-180.f, 180.f);
    ps.colorOverLifetime.enabled = true;
    ps.colorOverLifetime.color = FadeOut(0.4f);
    ps.sizeOverLifetime.enabled = true;
    ps.sizeOverLifetime.size = MinMaxCurve(1.f, Shrink());
    auto* r = ps.GetRenderer();
    r->SetSprite("Star");
    r->blendMode = BlendMode::Additive;
}

void Confetti(ParticleSystem& ps) {
    ps.main.loop = false;
    ps.main.duration = 0.5f;
    ps.main.startLifetime = MinMaxCurve(2.2f, 3.2f);
    ps.main.startSpeed = MinMaxCurve(5.f, 9.f);
    ps.main.startSize = MinMaxCurve(0.22f, 0.38f);
    ps.main.startRotation = MinMaxCurve(0.f, 360.f);
    ps.main.gravityModifier = 0.35f;
    ps.main.simulationSpace = ParticleSystemSimulationSpace::World;
    // Pieces come in every colour; the start colour only tints them.
    ps.emission.rateOverTime = 0.f;
    // The 110 pieces live at most 3.2 s, so the last is gone about 3.4 s after the start.
    ps.emission.SetBursts({ParticleBurst(0.f, 70.f), ParticleBurst(0.2f, 40.f)});
    ps.shape.shapeType = ParticleSystemShapeType::Cone;
    ps.shape.angle = 35;
    ps.shape.radius = 0.5f;
    ps.limitVelocityOverLifetime.enabled = true;
    ps.limitVelocityOverLifetime.drag = 1.2f;
    ps.rotationOverLifetime.enabled = true;
    ps.rotationOverLifetime.z = MinMaxCurve(-360.f, 360.f);
    ps.colorOverLifetime.enabled = true;
    ps.colorOverLifetime.color = FadeOut(0.75f);
    auto* r = ps.GetRenderer();
    r->SetSprite("Confetti_1");
}

struct Entry {
    const char* name;
    void (*build)(ParticleSystem&);
};
// A row added here is picked up by Has, Names, Configure and Spawn. Configure also compares with
// the literal "Confetti", so renaming that row means changing it there too.
constexpr Entry kPresets[] = {
    {"FireworkBurst", FireworkBurst}, {"Fountain", Fountain}, {"SparkleTrail", SparkleTrail}, {"Confetti", Confetti}};

// The match is exact, including case; the result points into the static table and needs no
// freeing.
const Entry* Find(std::string_view name) {
    for (const auto& e : kPresets)
        if (name == e.name) return &e;
    return nullptr;
}

} // namespace

bool Has(std::string_view name) { return Find(name) != nullptr; }

std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (const auto& e : kPresets) out.emplace_back(e.name);
    return out;
}

bool Configure(ParticleSystem& ps, std::string_view name, Color color) {
    const Entry* e = Find(name);
    if (!e) return false;
    e->build(ps);
    // Set after the builder runs, so the caller's colour wins over any start colour a builder
    // might set.
    ps.main.startColor = color;
    if (name == "Confetti" && color == Color::White()) {
        // Untinted confetti is every colour at once.
        MinMaxGradient rainbow(Gradient({{{1, 0.3f, 0.36f, 1}, 0.f}, {{1, 0.82f, 0.23f, 1}, 0.25f}, {{0.32f, 0.82f, 0.35f, 1}, 0.5f},
                                         {{0.24f, 0.65f, 0.96f, 1}, 0.75f}, {{0.95f, 0.45f, 0.9f, 1}, 1.f}},
                                        {{1.f, 0.f}, {1.f, 1.f}}));
        // The constructor chose Gradient mode, which reads the start colour at the system's time,
        // so all pieces of one burst would share a colour. RandomColor takes a random point on the
        // gradient for each piece instead.
        rainbow.mode = MinMaxGradientMode::RandomColor;
        ps.main.startColor = rainbow;
    }
    return true;
}

GameObject* Spawn(std::string_view name, Vec3 position, Color color, Transform* parent) {
    // Checked before anything is created, so an unknown name leaves no empty object in the scene.
    if (!Find(name)) {
        Log::Warning("Particle preset \"" + std::string(name) + "\" is unknown; nothing shown");
        return nullptr;
    }
    auto* go = GameObject::Create(std::string(name), parent);
    go->transform()->SetPosition(position);
    auto* ps = go->AddComponent<ParticleSystem>();
    // `playOnAwake` is true by default, so the new system may already be running; stopping and
    // clearing it keeps particles with default settings from showing before the preset is applied.
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    Configure(*ps, name, color);
    // No builder touches the stop action, so it is set here. The looping trail reaches it only
    // once someone stops the system.
    ps->main.stopAction = ParticleSystemStopAction::Destroy;
    ps->Play();
    // The object destroys itself when the effect ends, so callers must not rely on this pointer
    // after that.
    return go;
}

} // namespace engine::ParticlePresets
