/*
 * Computes easing curves and their slopes as plain functions of start, end and a progress value,
 * and hands either out by enumeration number. An out curve is its in curve turned about the
 * centre, 1 - in(1 - value). An in-out curve doubles the value and joins a half-size in curve to a
 * half-size out curve at the midpoint; back also uses a larger overshoot factor there. Each slope
 * is derived from its curve's formula, so a change to one must be carried into the other. Nothing
 * is remembered between calls.
 */
#include "utils/GameUtils/EasingFunction.h"

#include <algorithm>
#include <cmath>

namespace NUX::GameUtils {

namespace {
constexpr float kPi = 3.14159265358979323846f;
// 10 * ln 2, the factor that differentiating 2^(10x) brings out in the expo and elastic slopes.
constexpr float kTenLn2 = 6.9314718f;
// Half of kTenLn2, because the in-out expo curve carries a factor of 0.5.
constexpr float kFiveLn2 = 3.4657359f;
// With this factor x * x * ((kBack + 1) * x - kBack) sinks to about -0.1 near x = 0.42, so the in
// and out back curves pass one end by a tenth of the range.
constexpr float kBack = 1.70158f;
// At full size this factor dips by about 0.2, which the half-size copies of the in-out curve bring
// back to about a tenth of the range.
constexpr float kBackInOut = 2.5949095f; // 1.70158 * 1.525
// 2.75 squared, so the first bounce parabola reaches 1 exactly where its piece ends, at x = 1 /
// 2.75.
constexpr float kBounce = 7.5625f;
constexpr float kElasticPeriod = 0.3f;
// The shift makes the sine -1 where the exponential factor is 1, which is what lands the elastic
// curves on their end point. Without it the sine would be 0 there.
constexpr float kElasticPhase = 0.075f; // a quarter of the period
constexpr float kElasticOmega = 2.f * kPi / kElasticPeriod;

float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
float Pow2(float x) { return std::pow(2.f, x); }

// The bounce parabola and its slope, over x in 0..1.
float BounceShape(float x) {
    // Each later piece moves x to the middle of its rebound and adds the height of the low point
    // there. At x = 0.5 the second piece applies: x becomes about -0.045 and the result is about
    // 0.766.
    if (x < 1.f / 2.75f) return kBounce * x * x;
    if (x < 2.f / 2.75f) { x -= 1.5f / 2.75f; return kBounce * x * x + 0.75f; }
    if (x < 2.5f / 2.75f) { x -= 2.25f / 2.75f; return kBounce * x * x + 0.9375f; }
    // The last rebound has no upper test, so x = 1 falls here and gives 0.015625 + 0.984375 = 1.
    x -= 2.625f / 2.75f;
    return kBounce * x * x + 0.984375f;
}
// Must keep the same break points as BounceShape. The slope jumps at each of them: it climbs to
// 5.5 just before x = 1 / 2.75 and is -2.75 from there on.
float BounceSlope(float x) {
    if (x < 1.f / 2.75f) return 2.f * kBounce * x;
    if (x < 2.f / 2.75f) return 2.f * kBounce * (x - 1.5f / 2.75f);
    if (x < 2.5f / 2.75f) return 2.f * kBounce * (x - 2.25f / 2.75f);
    return 2.f * kBounce * (x - 2.625f / 2.75f);
}

// The spring's shape before the overshoot factor, and its slope, over a clamped c.
float SpringShape(float c) { return std::sin(c * kPi * (0.2f + 2.5f * c * c * c)) * std::pow(1.f - c, 2.2f) + c; }
// The product rule applied to SpringShape: theta is the sine's angle multiplied out, thetaSlope
// its derivative, and the final 1 comes from the added c. The caller must clamp c, since a
// negative 1 - c raised to a fractional power is NaN.
float SpringShapeSlope(float c) {
    float theta = kPi * (0.2f * c + 2.5f * c * c * c * c);
    float thetaSlope = kPi * (0.2f + 10.f * c * c * c);
    return std::cos(theta) * thetaSlope * std::pow(1.f - c, 2.2f) - std::sin(theta) * 2.2f * std::pow(1.f - c, 1.2f) + 1.f;
}
} // namespace

using EF = EasingFunction;

float EF::Linear(float start, float end, float value) { return start + (end - start) * Clamp01(value); }

// The shape is 0 at c = 0 and 1 at c = 1, while the overshoot factor falls from 2.2 to 1, so the
// curve begins at start and settles on end.
float EF::Spring(float start, float end, float value) {
    float c = Clamp01(value);
    return start + (end - start) * SpringShape(c) * (1.f + 1.2f * (1.f - c));
}

float EF::EaseInQuad(float start, float end, float value) { return (end - start) * value * value + start; }
// This is 1 - (1 - value)^2 multiplied out. From 0 to 10 at 0.5 it gives -10 * 0.5 * -1.5 = 7.5.
float EF::EaseOutQuad(float start, float end, float value) { return -(end - start) * value * (value - 2.f) + start; }
float EF::EaseInOutQuad(float start, float end, float value) {
    float d = end - start, u = value * 2.f;
    if (u < 1.f) return d * 0.5f * u * u + start;
    // w counts the second half from 0 to 1. From 0 to 10 at value 0.75, w is 0.5 and the result is
    // -5 * (-0.75 - 1) = 8.75.
    float w = u - 1.f;
    return -d * 0.5f * (w * (w - 2.f) - 1.f) + start;
}

float EF::EaseInCubic(float start, float end, float value) { return (end - start) * value * value * value + start; }
float EF::EaseOutCubic(float start, float end, float value) {
    // w runs from -1 to 0 and an odd power keeps its sign, so adding 1 takes the factor from 0 to
    // 1.
    float w = value - 1.f;
    return (end - start) * (w * w * w + 1.f) + start;
}
float EF::EaseInOutCubic(float start, float end, float value) {
    float d = end - start, u = value * 2.f;
    if (u < 1.f) return d * 0.5f * u * u * u + start;
    // w runs from -1 at the midpoint to 0 at the end, so the bracket goes from 1 to 2 and the
    // halved result from half the range to all of it.
    float w = u - 2.f;
    return d * 0.5f * (w * w * w + 2.f) + start;
}

float EF::EaseInQuart(float start, float end, float value) { return (end - start) * value * value * value * value + start; }
float EF::EaseOutQuart(float start, float end, float value) {
    float w = value - 1.f;
    // An even power loses the sign of w, so this subtracts 1 and negates where the cubic and
    // quintic forms add 1. At value 0.5 the factor is -(0.0625 - 1) = 0.9375.
    return -(end - start) * (w * w * w * w - 1.f) + start;
}
float EF::EaseInOutQuart(float start, float end, float value) {
    float d = end - start, u = value * 2.f;
    if (u < 1.f) return d * 0.5f * u * u * u * u + start;
    float w = u - 2.f;
    return -d * 0.5f * (w * w * w * w - 2.f) + start;
}

float EF::EaseInQuint(float start, float end, float value) {
    return (end - start) * value * value * value * value * value + start;
}
float EF::EaseOutQuint(float start, float end, float value) {
    float w = value - 1.f;
    return (end - start) * (w * w * w * w * w + 1.f) + start;
}
float EF::EaseInOutQuint(float start, float end, float value) {
    float d = end - start, u = value * 2.f;
    if (u < 1.f) return d * 0.5f * u * u * u * u * u + start;
    float w = u - 2.f;
    return d * 0.5f * (w * w * w * w * w + 2.f) + start;
}

float EF::EaseInSine(float start, float end, float value) {
    float d = end - start;
    // Over a quarter turn the cosine falls from 1 to 0, so the result rises from start to end,
    // with about 29% of the range covered at value 0.5.
    return -d * std::cos(value * (kPi * 0.5f)) + d + start;
}
float EF::EaseOutSine(float start, float end, float value) { return (end - start) * std::sin(value * (kPi * 0.5f)) + start; }
float EF::EaseInOutSine(float start, float end, float value) {
    // Half a turn takes the cosine from 1 to -1, so one formula covers both halves without
    // doubling the value.
    return -(end - start) * 0.5f * (std::cos(kPi * value) - 1.f) + start;
}

// The power never reaches 0: at value 0 it is 2^-10, so the curve begins 1/1024 of the range away
// from start and meets end exactly at value 1.
float EF::EaseInExpo(float start, float end, float value) { return (end - start) * Pow2(10.f * (value - 1.f)) + start; }
float EF::EaseOutExpo(float start, float end, float value) { return (end - start) * (1.f - Pow2(-10.f * value)) + start; }
float EF::EaseInOutExpo(float start, float end, float value) {
    float d = end - start, u = value * 2.f;
    if (u < 1.f) return d * 0.5f * Pow2(10.f * (u - 1.f)) + start;
    return d * 0.5f * (2.f - Pow2(-10.f * (u - 1.f))) + start;
}

float EF::EaseInCirc(float start, float end, float value) {
    // A quarter circle: at value 0.6 the root is 0.8 and the curve has covered 0.2 of the range.
    return -(end - start) * (std::sqrt(1.f - value * value) - 1.f) + start;
}
float EF::EaseOutCirc(float start, float end, float value) {
    float w = value - 1.f;
    return (end - start) * std::sqrt(1.f - w * w) + start;
}
float EF::EaseInOutCirc(float start, float end, float value) {
    float d = end - start, u = value * 2.f;
    if (u < 1.f) return -d * 0.5f * (std::sqrt(1.f - u * u) - 1.f) + start;
    float w = u - 2.f;
    return d * 0.5f * (std::sqrt(1.f - w * w) + 1.f) + start;
}

float EF::EaseInBounce(float start, float end, float value) {
    float d = end - start;
    // Plays the out bounce backwards from the far end. The inner call works from 0 to d, so start
    // is added just once.
    return d - EaseOutBounce(0.f, d, 1.f - value) + start;
}
float EF::EaseOutBounce(float start, float end, float value) { return start + (end - start) * BounceShape(value); }
float EF::EaseInOutBounce(float start, float end, float value) {
    float d = end - start;
    // Both halves work on the range 0 to d and are halved; the second also adds half of d, so the
    // two meet at the midpoint.
    if (value < 0.5f) return EaseInBounce(0.f, d, value * 2.f) * 0.5f + start;
    return EaseOutBounce(0.f, d, value * 2.f - 1.f) * 0.5f + d * 0.5f + start;
}

float EF::EaseInBack(float start, float end, float value) {
    return (end - start) * value * value * ((kBack + 1.f) * value - kBack) + start;
}
float EF::EaseOutBack(float start, float end, float value) {
    float w = value - 1.f;
    return (end - start) * (w * w * ((kBack + 1.f) * w + kBack) + 1.f) + start;
}
float EF::EaseInOutBack(float start, float end, float value) {
    float d = end - start, u = value * 2.f;
    if (u < 1.f) return d * 0.5f * (u * u * ((kBackInOut + 1.f) * u - kBackInOut)) + start;
    float w = u - 2.f;
    return d * 0.5f * (w * w * ((kBackInOut + 1.f) * w + kBackInOut) + 2.f) + start;
}

float EF::EaseInElastic(float start, float end, float value) {
    float d = end - start;
    // At value 0 the formula would still leave a remainder of about 0.0005 of the range, so the
    // end points are answered directly.
    if (value == 0.f) return start;
    if (value == 1.f) return start + d;
    float w = value - 1.f;
    return start - d * Pow2(10.f * w) * std::sin((w - kElasticPhase) * kElasticOmega);
}
float EF::EaseOutElastic(float start, float end, float value) {
    float d = end - start;
    if (value == 0.f) return start;
    if (value == 1.f) return start + d;
    return start + d + d * Pow2(-10.f * value) * std::sin((value - kElasticPhase) * kElasticOmega);
}
float EF::EaseInOutElastic(float start, float end, float value) {
    float d = end - start, u = value * 2.f;
    if (value == 0.f) return start;
    // Doubling a float is exact, so this is the same test as value == 1.
    if (u == 2.f) return start + d;
    // w is 0 at the midpoint, where the sine is -1 and both branches give half the range.
    float w = u - 1.f;
    if (u < 1.f) return start - 0.5f * d * Pow2(10.f * w) * std::sin((w - kElasticPhase) * kElasticOmega);
    return start + d + 0.5f * d * Pow2(-10.f * w) * std::sin((w - kElasticPhase) * kElasticOmega);
}

// ---- derivatives

float EF::LinearD(float start, float end, float) { return end - start; }

float EF::SpringD(float start, float end, float value) {
    float c = Clamp01(value);
    // The product rule again: the -1.2 is the slope of the overshoot factor. Outside 0..1 this
    // answers the slope at the nearer end, although Spring itself stays constant there.
    return (end - start) * (SpringShapeSlope(c) * (1.f + 1.2f * (1.f - c)) - 1.2f * SpringShape(c));
}

float EF::EaseInQuadD(float start, float end, float value) { return 2.f * (end - start) * value; }
float EF::EaseOutQuadD(float start, float end, float value) { return -2.f * (end - start) * (value - 1.f); }
float EF::EaseInOutQuadD(float start, float end, float value) {
    float d = end - start, u = value * 2.f;
    if (u < 1.f) return d * u;
    return d * (1.f - (u - 1.f));
}

float EF::EaseInCubicD(float start, float end, float value) { return 3.f * (end - start) * value * value; }
float EF::EaseOutCubicD(float start, float end, float value) {
    float w = value - 1.f;
    return 3.f * (end - start) * w * w;
}
float EF::EaseInOutCubicD(float start, float end, float value) {
    float d = end - start, u = value * 2.f;
    if (u < 1.f) return 1.5f * d * u * u;
    float w = u - 2.f;
    return 1.5f * d * w * w;
}

float EF::EaseInQuartD(float start, float end, float value) { return 4.f * (end - start) * value * value * value; }
float EF::EaseOutQuartD(float start, float end, float value) {
    float w = value - 1.f;
    // w is negative before the end, and so is its cube; the leading minus makes the slope point
    // from start towards end.
    return -4.f * (end - start) * w * w * w;
}
float EF::EaseInOutQuartD(float start, float end, float value) {
    float d = end - start, u = value * 2.f;
    if (u < 1.f) return 2.f * d * u * u * u;
    float w = u - 2.f;
    return -2.f * d * w * w * w;
}

float EF::EaseInQuintD(float start, float end, float value) {
    return 5.f * (end - start) * value * value * value * value;
}
float EF::EaseOutQuintD(float start, float end, float value) {
    float w = value - 1.f;
    return 5.f * (end - start) * w * w * w * w;
}
float EF::EaseInOutQuintD(float start, float end, float value) {
    float d = end - start, u = value * 2.f;
    if (u < 1.f) return 2.5f * d * u * u * u * u;
    float w = u - 2.f;
    return 2.5f * d * w * w * w * w;
}

float EF::EaseInSineD(float start, float end, float value) {
    return (end - start) * 0.5f * kPi * std::sin(0.5f * kPi * value);
}
float EF::EaseOutSineD(float start, float end, float value) {
    return (end - start) * 0.5f * kPi * std::cos(0.5f * kPi * value);
}
float EF::EaseInOutSineD(float start, float end, float value) {
    // The angle uses value itself, so this is the full slope over value, unlike the other in-out
    // slopes.
    return (end - start) * 0.5f * kPi * std::sin(kPi * value);
}

float EF::EaseInExpoD(float start, float end, float value) {
    return kTenLn2 * (end - start) * Pow2(10.f * (value - 1.f));
}
float EF::EaseOutExpoD(float start, float end, float value) { return kTenLn2 * (end - start) * Pow2(-10.f * value); }
float EF::EaseInOutExpoD(float start, float end, float value) {
    float d = end - start, u = value * 2.f;
    if (u < 1.f) return kFiveLn2 * d * Pow2(10.f * (u - 1.f));
    return kFiveLn2 * d * Pow2(-10.f * (u - 1.f));
}

float EF::EaseInCircD(float start, float end, float value) {
    // The root is 0 at value 1, where the curve becomes vertical: the slope is infinite there for
    // a nonzero range.
    return (end - start) * value / std::sqrt(1.f - value * value);
}
float EF::EaseOutCircD(float start, float end, float value) {
    float w = value - 1.f;
    return -(end - start) * w / std::sqrt(1.f - w * w);
}
float EF::EaseInOutCircD(float start, float end, float value) {
    float d = end - start, u = value * 2.f;
    if (u < 1.f) return d * u / (2.f * std::sqrt(1.f - u * u));
    // At the midpoint w is -1 and the root is 0, so the slope is infinite there, between the two
    // quarter circles.
    float w = u - 2.f;
    return -d * w / (2.f * std::sqrt(1.f - w * w));
}

// EaseInBounce subtracts a bounce of 1 - value; the two minus signs cancel, leaving a plain slope
// at the mirrored point.
float EF::EaseInBounceD(float start, float end, float value) { return (end - start) * BounceSlope(1.f - value); }
float EF::EaseOutBounceD(float start, float end, float value) { return (end - start) * BounceSlope(value); }
float EF::EaseInOutBounceD(float start, float end, float value) {
    float d = end - start;
    if (value < 0.5f) return EaseInBounceD(0.f, d, value * 2.f) * 0.5f;
    return EaseOutBounceD(0.f, d, value * 2.f - 1.f) * 0.5f;
}

float EF::EaseInBackD(float start, float end, float value) {
    return (end - start) * (3.f * (kBack + 1.f) * value * value - 2.f * kBack * value);
}
float EF::EaseOutBackD(float start, float end, float value) {
    float w = value - 1.f;
    return (end - start) * (3.f * (kBack + 1.f) * w * w + 2.f * kBack * w);
}
float EF::EaseInOutBackD(float start, float end, float value) {
    float d = end - start, u = value * 2.f;
    if (u < 1.f) return d * 0.5f * (3.f * (kBackInOut + 1.f) * u * u - 2.f * kBackInOut * u);
    float w = u - 2.f;
    return d * 0.5f * (3.f * (kBackInOut + 1.f) * w * w + 2.f * kBackInOut * w);
}

float EF::EaseInElasticD(float start, float end, float value) {
    float d = end - start, w = value - 1.f;
    float phase = (w - kElasticPhase) * kElasticOmega;
    // Two terms from the product rule: the first from the growing exponential, the second from the
    // oscillation. At value 1 the cosine is about 0 and the sine -1, leaving about 6.93 times the
    // range.
    return -d * Pow2(10.f * w) * (kTenLn2 * std::sin(phase) + kElasticOmega * std::cos(phase));
}
float EF::EaseOutElasticD(float start, float end, float value) {
    float d = end - start;
    float phase = (value - kElasticPhase) * kElasticOmega;
    return d * Pow2(-10.f * value) * (kElasticOmega * std::cos(phase) - kTenLn2 * std::sin(phase));
}
float EF::EaseInOutElasticD(float start, float end, float value) {
    float d = end - start, u = value * 2.f, w = u - 1.f;
    float phase = (w - kElasticPhase) * kElasticOmega;
    if (u < 1.f) return -0.5f * d * Pow2(10.f * w) * (kTenLn2 * std::sin(phase) + kElasticOmega * std::cos(phase));
    return 0.5f * d * Pow2(-10.f * w) * (kElasticOmega * std::cos(phase) - kTenLn2 * std::sin(phase));
}

namespace {
using Raw = float (*)(float, float, float);
// Keeps a curve and its slope in one row, so a single index finds both and the two lookups cannot
// drift apart in order.
struct Pair {
    Raw value;
    Raw derivative;
};
// In the order of Ease.
const Pair kTable[EF::kEaseCount] = {
    {EF::EaseInQuad, EF::EaseInQuadD},         {EF::EaseOutQuad, EF::EaseOutQuadD},
    {EF::EaseInOutQuad, EF::EaseInOutQuadD},   {EF::EaseInCubic, EF::EaseInCubicD},
    {EF::EaseOutCubic, EF::EaseOutCubicD},     {EF::EaseInOutCubic, EF::EaseInOutCubicD},
    {EF::EaseInQuart, EF::EaseInQuartD},       {EF::EaseOutQuart, EF::EaseOutQuartD},
    {EF::EaseInOutQuart, EF::EaseInOutQuartD}, {EF::EaseInQuint, EF::EaseInQuintD},
    {EF::EaseOutQuint, EF::EaseOutQuintD},     {EF::EaseInOutQuint, EF::EaseInOutQuintD},
    {EF::EaseInSine, EF::EaseInSineD},         {EF::EaseOutSine, EF::EaseOutSineD},
    {EF::EaseInOutSine, EF::EaseInOutSineD},   {EF::EaseInExpo, EF::EaseInExpoD},
    {EF::EaseOutExpo, EF::EaseOutExpoD},       {EF::EaseInOutExpo, EF::EaseInOutExpoD},
    {EF::EaseInCirc, EF::EaseInCircD},         {EF::EaseOutCirc, EF::EaseOutCircD},
    {EF::EaseInOutCirc, EF::EaseInOutCircD},   {EF::Linear, EF::LinearD},
    {EF::Spring, EF::SpringD},                 {EF::EaseInBounce, EF::EaseInBounceD},
    {EF::EaseOutBounce, EF::EaseOutBounceD},   {EF::EaseInOutBounce, EF::EaseInOutBounceD},
    {EF::EaseInBack, EF::EaseInBackD},         {EF::EaseOutBack, EF::EaseOutBackD},
    {EF::EaseInOutBack, EF::EaseInOutBackD},   {EF::EaseInElastic, EF::EaseInElasticD},
    {EF::EaseOutElastic, EF::EaseOutElasticD}, {EF::EaseInOutElastic, EF::EaseInOutElasticD},
};
// An enumeration variable can hold a number with no entry, so the index is checked before the
// table is read. Null means no such curve, and both getters turn it into an empty Function.
const Pair* Lookup(EF::Ease ease) {
    int i = static_cast<int>(ease);
    return (i >= 0 && i < EF::kEaseCount) ? &kTable[i] : nullptr;
}
} // namespace

EF::Function EF::GetEasingFunction(Ease easingFunction) {
    const Pair* p = Lookup(easingFunction);
    return p ? Function(p->value) : Function();
}

EF::Function EF::GetEasingFunctionDerivative(Ease easingFunction) {
    const Pair* p = Lookup(easingFunction);
    return p ? Function(p->derivative) : Function();
}

} // namespace NUX::GameUtils
