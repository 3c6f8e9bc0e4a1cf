#pragma once
#include <cstdint>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Math.h"

namespace engine {

// A value that is a constant, a random pick between two constants, a curve over a 0..1 time, or a random
// pick between two curves. `lerp` (0..1) chooses between the two ends of the random modes; a particle keeps
// its own lerp so its value stays consistent over its life.
enum class MinMaxCurveMode { Constant, TwoConstants, Curve, TwoCurves };

struct MinMaxCurve {
    MinMaxCurveMode mode = MinMaxCurveMode::Constant;
    float constant = 0;
    float constantMin = 0, constantMax = 0;
    AnimationCurve curve, curveMin, curveMax;
    float curveMultiplier = 1;

    MinMaxCurve() = default;
    MinMaxCurve(float value) : constant(value) {} // NOLINT: plain numbers read naturally as constants
    MinMaxCurve(float min, float max) : mode(MinMaxCurveMode::TwoConstants), constantMin(min), constantMax(max) {}
    MinMaxCurve(float multiplier, AnimationCurve c)
        : mode(MinMaxCurveMode::Curve), curve(std::move(c)), curveMultiplier(multiplier) {}
    MinMaxCurve(float multiplier, AnimationCurve min, AnimationCurve max)
        : mode(MinMaxCurveMode::TwoCurves), curveMin(std::move(min)), curveMax(std::move(max)), curveMultiplier(multiplier) {}

    float Evaluate(float time, float lerp = 0.5f) const;
    // The largest value Evaluate can return (for bounds and buffer sizes).
    float MaxValue() const;
};

struct GradientColorKey {
    Color color = Color::White(); // alpha ignored
    float time = 0;
};
struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
};
enum class GradientMode { Blend, Fixed };

// Colour keys and alpha keys over 0..1, blended separately. No keys reads white, opaque.
struct Gradient {
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;
    GradientMode mode = GradientMode::Blend;

    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas)
        : colorKeys(std::move(colors)), alphaKeys(std::move(alphas)) {}
    void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
    Color Evaluate(float time) const;
    // Two colours from start to end, alpha included.
    static Gradient TwoColors(Color start, Color end);
};

enum class MinMaxGradientMode { Color, TwoColors, Gradient, TwoGradients, RandomColor };

// A colour: constant, random between two, a gradient over time, random between two gradients, or a random
// point on a gradient (RandomColor).
struct MinMaxGradient {
    MinMaxGradientMode mode = MinMaxGradientMode::Color;
    Color color = Color::White();
    Color colorMin = Color::White(), colorMax = Color::White();
    engine::Gradient gradient, gradientMin, gradientMax;

    MinMaxGradient() = default;
    MinMaxGradient(Color c) : color(c) {} // NOLINT: a colour reads naturally as a constant
    MinMaxGradient(Color min, Color max) : mode(MinMaxGradientMode::TwoColors), colorMin(min), colorMax(max) {}
    MinMaxGradient(engine::Gradient g) : mode(MinMaxGradientMode::Gradient), gradient(std::move(g)) {} // NOLINT
    MinMaxGradient(engine::Gradient min, engine::Gradient max)
        : mode(MinMaxGradientMode::TwoGradients), gradientMin(std::move(min)), gradientMax(std::move(max)) {}

    // For RandomColor `lerp` is the point on the gradient and `time` is unused.
    Color Evaluate(float time, float lerp = 0.5f) const;
};

// A stable 0..1 number from a particle's seed and a salt, so each module draws its own per-particle
// random value without storing it.
float ParticleRandom01(uint32_t seed, uint32_t salt);

} // namespace engine
