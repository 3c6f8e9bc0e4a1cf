/*
 * Turns progress t into eased progress by a switch over the curves, with helpers for the longer
 * formulas. The functions keep no state, so the same input gives the same output. Elastic curves
 * hold 0 and 1 for t outside the range, while Linear passes it on unchanged.
 */
#include "engine/tween/Ease.h"

#include <algorithm>

#include "engine/core/Math.h"

namespace engine {
namespace {

constexpr float kHalfPi = kPi * 0.5f;
constexpr float kTwoPi = kPi * 2.f;

// Four parabolas of the same steepness, each shifted to meet its neighbour at 1. For t = 0.5 the
// second applies: t becomes about -0.045, and n * t * t + 0.75 gives about 0.766.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Phase shift of the elastic sine so the curve starts and ends on the line.
float ElasticShift(float& amplitude, float period) {
    // The sine must reach 1 / amplitude, which asin allows only from 1 up. A smaller amplitude is
    // raised to 1 in the caller's variable too, and asin(1) makes the shift a quarter period.
    if (amplitude < 1.f) {
        amplitude = 1.f;
        return period / 4.f;
    }
    return period / kTwoPi * std::asin(1.f / amplitude);
}

float InElastic(float t, float a, float p) {
    // The ends are returned outright because the growing sine is not exactly 0 at t = 0: its
    // factor there is still 2^-10, about 0.001.
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    float s = ElasticShift(a, p);
    t -= 1.f;
    return -(a * std::pow(2.f, 10.f * t) * std::sin((t - s) * kTwoPi / p));
}

float OutElastic(float t, float a, float p) {
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    float s = ElasticShift(a, p);
    return a * std::pow(2.f, -10.f * t) * std::sin((t - s) * kTwoPi / p) + 1.f;
}

float InOutElastic(float t, float a, float p) {
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    float s = ElasticShift(a, p);
    // Maps t to -1..1: the first half grows, the second decays, and both give 0.5 at the middle.
    t = t * 2.f - 1.f;
    if (t < 0.f) return -0.5f * (a * std::pow(2.f, 10.f * t) * std::sin((t - s) * kTwoPi / p));
    return a * std::pow(2.f, -10.f * t) * std::sin((t - s) * kTwoPi / p) * 0.5f + 1.f;
}

// A triangle wave with an odd number of half-waves, so it ends on 1.
float FlashWave(float t, float count) {
    int n = std::max(1, static_cast<int>(std::lround(count)));
    // An even count would end on a falling half-wave, at 0; 4 becomes 5.
    if (n % 2 == 0) ++n;
    float x = mathf::Clamp01(t) * static_cast<float>(n);
    // At t = 1 with 3 half-waves x is 3; holding k at 2 makes f 1, so the wave ends on 1 instead
    // of starting a fourth.
    int k = std::min(static_cast<int>(x), n - 1);
    float f = x - static_cast<float>(k);
    return (k % 2 == 0) ? f : 1.f - f;
}

float Pow(float t, int n) {
    float r = 1.f;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

float InPow(float t, int n) { return Pow(t, n); }
float OutPow(float t, int n) { return 1.f - Pow(1.f - t, n); }
float InOutPow(float t, int n) {
    return t < 0.5f ? 0.5f * Pow(2.f * t, n) : 1.f - 0.5f * Pow(2.f * (1.f - t), n);
}

} // namespace

float EvaluateEase(Ease ease, float t, float param, float period) {
    const bool defaulted = std::isnan(param);
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.f - std::cos(t * kHalfPi);
    case Ease::OutSine: return std::sin(t * kHalfPi);
    case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.f);
    case Ease::InQuad: return InPow(t, 2);
    case Ease::Unset:
    case Ease::OutQuad: return OutPow(t, 2);
    case Ease::InOutQuad: return InOutPow(t, 2);
    case Ease::InCubic: return InPow(t, 3);
    case Ease::OutCubic: return OutPow(t, 3);
    case Ease::InOutCubic: return InOutPow(t, 3);
    case Ease::InQuart: return InPow(t, 4);
    case Ease::OutQuart: return OutPow(t, 4);
    case Ease::InOutQuart: return InOutPow(t, 4);
    case Ease::InQuint: return InPow(t, 5);
    case Ease::OutQuint: return OutPow(t, 5);
    case Ease::InOutQuint: return InOutPow(t, 5);
    // The power never reaches 0, so the end is set by hand; OutExpo does the same at 1.
    case Ease::InExpo: return t <= 0.f ? 0.f : std::pow(2.f, 10.f * (t - 1.f));
    case Ease::OutExpo: return t >= 1.f ? 1.f : 1.f - std::pow(2.f, -10.f * t);
    case Ease::InOutExpo:
        if (t <= 0.f) return 0.f;
        if (t >= 1.f) return 1.f;
        return t < 0.5f ? 0.5f * std::pow(2.f, 20.f * t - 10.f) : 1.f - 0.5f * std::pow(2.f, -20.f * t + 10.f);
    case Ease::InCirc: return 1.f - std::sqrt(std::max(0.f, 1.f - t * t));
    case Ease::OutCirc: { float u = t - 1.f; return std::sqrt(std::max(0.f, 1.f - u * u)); }
    case Ease::InOutCirc:
        if (t < 0.5f) return 0.5f * (1.f - std::sqrt(std::max(0.f, 1.f - 4.f * t * t)));
        { float u = 2.f * t - 2.f; return 0.5f * (std::sqrt(std::max(0.f, 1.f - u * u)) + 1.f); }
    case Ease::InElastic: return InElastic(t, defaulted ? 1.f : param, period > 0 ? period : 0.3f);
    case Ease::OutElastic: return OutElastic(t, defaulted ? 1.f : param, period > 0 ? period : 0.3f);
    case Ease::InOutElastic: return InOutElastic(t, defaulted ? 1.f : param, period > 0 ? period : 0.45f);
    case Ease::InBack: {
        // With the default overshoot the curve dips to about -0.1 near t = 0.42 before it rises.
        float s = defaulted ? kBackOvershoot : param;
        return t * t * ((s + 1.f) * t - s);
    }
    case Ease::OutBack: {
        float s = defaulted ? kBackOvershoot : param;
        float u = t - 1.f;
        return u * u * ((s + 1.f) * u + s) + 1.f;
    }
    case Ease::InOutBack: {
        // Each half is scaled by 0.5, so the larger overshoot keeps the default dip at about 0.1.
        float s = (defaulted ? kBackOvershoot : param) * 1.525f;
        float u = t * 2.f;
        if (u < 1.f) return 0.5f * (u * u * ((s + 1.f) * u - s));
        u -= 2.f;
        return 0.5f * (u * u * ((s + 1.f) * u + s) + 2.f);
    }
    case Ease::InBounce: return 1.f - OutBounce(1.f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? 0.5f * (1.f - OutBounce(1.f - 2.f * t)) : 0.5f * OutBounce(2.f * t - 1.f) + 0.5f;
    case Ease::Flash: return FlashWave(t, defaulted ? 3.f : param);
    // The quad curve bends the time fed to the wave, not its height, so the flashes start slow and
    // get faster.
    case Ease::InFlash: return FlashWave(InPow(t, 2), defaulted ? 3.f : param);
    case Ease::OutFlash: return FlashWave(OutPow(t, 2), defaulted ? 3.f : param);
    case Ease::InOutFlash: return FlashWave(InOutPow(t, 2), defaulted ? 3.f : param);
    }
    return t;
}

const char* EaseName(Ease ease) {
    // Indexed by the enum's value, so the order here must follow Ease; a value past the end gives
    // "?".
    static const char* const names[] = {
        "Unset", "Linear", "InSine", "OutSine", "InOutSine", "InQuad", "OutQuad", "InOutQuad", "InCubic",
        "OutCubic", "InOutCubic", "InQuart", "OutQuart", "InOutQuart", "InQuint", "OutQuint", "InOutQuint",
        "InExpo", "OutExpo", "InOutExpo", "InCirc", "OutCirc", "InOutCirc", "InElastic", "OutElastic",
        "InOutElastic", "InBack", "OutBack", "InOutBack", "InBounce", "OutBounce", "InOutBounce", "Flash",
        "InFlash", "OutFlash", "InOutFlash"};
    auto i = static_cast<size_t>(ease);
    return i < std::size(names) ? names[i] : "?";
}

} // namespace engine
