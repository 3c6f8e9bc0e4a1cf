/*
 * Turns particle settings into numbers and colours: a constant, curve or gradient is read at a
 * time, and `lerp` settles the random modes. Gradients blend colour and alpha through one shared
 * key search and join the two at the end. ParticleRandom01 hashes a seed and a salt into a 0..1
 * number of the kind `lerp` takes. Nothing here keeps state, so equal inputs give equal results.
 */
#include "engine/particles/ParticleCurves.h"

#include <algorithm>

namespace engine {

float MinMaxCurve::Evaluate(float time, float lerp) const {
    switch (mode) {
    case MinMaxCurveMode::Constant: return constant;
    case MinMaxCurveMode::TwoConstants: return mathf::LerpUnclamped(constantMin, constantMax, lerp);
    case MinMaxCurveMode::Curve: return curve.Evaluate(time) * curveMultiplier;
    case MinMaxCurveMode::TwoCurves:
        return mathf::LerpUnclamped(curveMin.Evaluate(time), curveMax.Evaluate(time), lerp) * curveMultiplier;
    }
    // Reached only when `mode` holds a value outside the enumeration.
    return constant;
}

namespace {
float CurveMax(const AnimationCurve& c) {
    if (c.empty()) return 0;
    float m = c.keys().front().value;
    // Smooth segments may overshoot their keys a little; sampling finds that.
    for (int i = 0; i <= 32; ++i) m = std::max(m, c.Evaluate(mathf::LerpUnclamped(c.startTime(), c.endTime(), i / 32.f)));
    return m;
}
} // namespace

float MinMaxCurve::MaxValue() const {
    switch (mode) {
    case MinMaxCurveMode::Constant: return constant;
    case MinMaxCurveMode::TwoConstants: return std::max(constantMin, constantMax);
    case MinMaxCurveMode::Curve: return CurveMax(curve) * curveMultiplier;
    case MinMaxCurveMode::TwoCurves: return std::max(CurveMax(curveMin), CurveMax(curveMax)) * curveMultiplier;
    }
    return constant;
}

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    colorKeys = std::move(colors);
    alphaKeys = std::move(alphas);
}

namespace {
// Keys may come in any order; the blend needs them sorted by time.
template <class Key, class Value, class Get>
Value EvaluateKeys(const std::vector<Key>& keys, float t, GradientMode mode, Value none, Get get) {
    // One pass finds the nearest key on each side of `t`. With keys at 0 and 0.25 and t = 0.1,
    // Blend mixes them with f = 0.4, while Fixed returns the key at 0.25, so a fixed colour
    // applies up to its key's time.
    if (keys.empty()) return none;
    const Key* prev = nullptr;
    const Key* next = nullptr;
    for (const Key& k : keys) {
        if (k.time <= t && (!prev || k.time >= prev->time)) prev = &k;
        if (k.time >= t && (!next || k.time < next->time)) next = &k;
    }
    // Outside the keyed range the end key's value holds.
    if (!prev) return get(*next);
    if (!next) return get(*prev);
    if (mode == GradientMode::Fixed) return get(*next);
    float span = next->time - prev->time;
    // A key exactly at `t` is both neighbours, so the span is 0 and must not be divided by.
    float f = span > 0 ? (t - prev->time) / span : 0.f;
    return get(*prev) + (get(*next) - get(*prev)) * f;
}
} // namespace

Color Gradient::Evaluate(float time) const {
    float t = mathf::Clamp01(time);
    Color rgb = EvaluateKeys(colorKeys, t, mode, Color::White(), [](const GradientColorKey& k) {
        return Color(k.color.r, k.color.g, k.color.b, 1.f);
    });
    float a = EvaluateKeys(alphaKeys, t, mode, 1.f, [](const GradientAlphaKey& k) { return k.alpha; });
    return {rgb.r, rgb.g, rgb.b, a};
}

Gradient Gradient::TwoColors(Color start, Color end) {
    return Gradient({{start, 0.f}, {end, 1.f}}, {{start.a, 0.f}, {end.a, 1.f}});
}

Color MinMaxGradient::Evaluate(float time, float lerp) const {
    switch (mode) {
    case MinMaxGradientMode::Color: return color;
    case MinMaxGradientMode::TwoColors: return Color::Lerp(colorMin, colorMax, lerp);
    case MinMaxGradientMode::Gradient: return gradient.Evaluate(time);
    case MinMaxGradientMode::TwoGradients: return Color::Lerp(gradientMin.Evaluate(time), gradientMax.Evaluate(time), lerp);
    case MinMaxGradientMode::RandomColor: return gradient.Evaluate(lerp);
    }
    return color;
}

float ParticleRandom01(uint32_t seed, uint32_t salt) {
    // A small integer hash (lowbias32); quality is ample for picking between two values.
    uint32_t x = seed ^ (salt * 0x9E3779B9u);
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    // The top 24 bits fit a float exactly, so the result runs from 0 to 1 with both ends included.
    return static_cast<float>(x >> 8) * (1.f / 16777215.f);
}

} // namespace engine
