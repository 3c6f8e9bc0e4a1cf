#pragma once
#include <cstdint>
#include <optional>

#include "engine/core/Math.h"

namespace engine {

// One live particle. Position and velocity are in the system's simulation space (the emitter's unscaled
// local space, or world space).
struct Particle {
    Vec3 position;
    Vec3 velocity;
    Vec3 animatedVelocity;     // from velocity-over-lifetime and noise this step, not kept in `velocity`
    float startLifetime = 1;
    float remainingLifetime = 1;
    float startSize = 1;
    Vec3 startSize3D{1, 1, 1};
    float rotation = 0;        // degrees
    float angularVelocity = 0; // degrees a second
    Color startColor = Color::White();
    uint32_t randomSeed = 0;

    float age() const { return startLifetime - remainingLifetime; }
    float normalizedAge() const { return startLifetime > 0 ? mathf::Clamp01(age() / startLifetime) : 1.f; }
};

// Overrides for ParticleSystem::Emit(params, count); unset fields come from the system's modules.
struct EmitParams {
    std::optional<Vec3> position;      // simulation space; added to the shape's point when applyShapeToPosition
    bool applyShapeToPosition = false;
    std::optional<Vec3> velocity;
    std::optional<float> startLifetime;
    std::optional<float> startSize;
    std::optional<Vec3> startSize3D;
    std::optional<float> rotation;
    std::optional<float> angularVelocity;
    std::optional<Color> startColor;
    std::optional<uint32_t> randomSeed;
};

} // namespace engine
