#pragma once
#include <random>

#include "engine/core/Math.h"
#include "engine/particles/ParticleModules.h"

namespace engine {

struct ShapeSample {
    Vec3 position;
    Vec3 direction; // unit length
};

// A start point and direction in the emitter's local space, before the object's scale.
ShapeSample SampleParticleShape(const ParticleShapeModule& shape, std::mt19937& rng);

// Smooth noise in -1..1 over the plane (value noise with smoothstep blending).
float ParticleValueNoise(float x, float y);

} // namespace engine
