/*
 * Verifies the easing curves and their derivatives through one table, kCurves, that pairs each
 * enum value with its two functions. The tests loop over this table to check the lookup by enum,
 * the end values, the mirror symmetry between in and out curves, and the slopes, which
 * NumericSlope estimates from the curve itself. The curves run from kS to kE, a range that starts
 * off zero, so that a mistake in applying start or span shows. Two flags per row tell the tests
 * how a curve clamps and which variable its derivative uses.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "utils/Extensions/EasingFunction.h"
#include "utils/GameUtils/EasingFunction.h"

using NUX::GameUtils::EasingFunction;
using Ease = EasingFunction::Ease;

namespace {
using Raw = float (*)(float, float, float);

// Which variable a derivative runs on: `value` itself, or the doubled value of the in-out curves.
enum class Var { Value, Doubled };
enum class Clamp { No, Yes };

// One row of the table; name also drives the tests, which pick out families and special cases by
// its text.
struct Curve {
    const char* name;
    Ease ease;
    Raw f;
    Raw d;
    Var var;
    Clamp clamp;
};

// CURVE(EaseInQuad, Value, No) yields the text "EaseInQuad", Ease::EaseInQuad, and the functions
// EaseInQuad and EaseInQuadD.
#define CURVE(N, V, C) Curve{#N, Ease::N, &EasingFunction::N, &EasingFunction::N##D, Var::V, Clamp::C}
// Row order matters: a row's index must equal its enum value, and each out curve must directly
// follow its in curve, because the tests below step from i to i + 1.
const Curve kCurves[] = {
    CURVE(EaseInQuad, Value, No),      CURVE(EaseOutQuad, Value, No),     CURVE(EaseInOutQuad, Doubled, No),
    CURVE(EaseInCubic, Value, No),     CURVE(EaseOutCubic, Value, No),    CURVE(EaseInOutCubic, Doubled, No),
    CURVE(EaseInQuart, Value, No),     CURVE(EaseOutQuart, Value, No),    CURVE(EaseInOutQuart, Doubled, No),
    CURVE(EaseInQuint, Value, No),     CURVE(EaseOutQuint, Value, No),    CURVE(EaseInOutQuint, Doubled, No),
    CURVE(EaseInSine, Value, No),      CURVE(EaseOutSine, Value, No),     CURVE(EaseInOutSine, Value, No),
    CURVE(EaseInExpo, Value, No),      CURVE(EaseOutExpo, Value, No),     CURVE(EaseInOutExpo, Doubled, No),
    CURVE(EaseInCirc, Value, No),      CURVE(EaseOutCirc, Value, No),     CURVE(EaseInOutCirc, Doubled, No),
    CURVE(Linear, Value, Yes),         CURVE(Spring, Value, Yes),         CURVE(EaseInBounce, Value, No),
    CURVE(EaseOutBounce, Value, No),   CURVE(EaseInOutBounce, Doubled, No), CURVE(EaseInBack, Value, No),
    CURVE(EaseOutBack, Value, No),     CURVE(EaseInOutBack, Doubled, No), CURVE(EaseInElastic, Value, No),
    CURVE(EaseOutElastic, Value, No),  CURVE(EaseInOutElastic, Doubled, No),
};
#undef CURVE

constexpr float kS = 2.f, kE = 7.f, kD = kE - kS;

// Slope over `value` by finite differences; one-sided at the ends of a clamped curve.
double NumericSlope(Raw f, float v, Clamp clamp) {
    // Floats near 7 are about 5e-7 apart; divided by 2h = 0.002 this leaves some 2.4e-4 of
    // rounding in the central difference. A much smaller step would let that rounding swamp the
    // slope.
    const float h = 1e-3f;
    // The in-out curves switch formulas at the midpoint: stay on one side of the seam.
    if ((clamp == Clamp::Yes && v <= 0.f) || v == 0.5f) return (-3.0 * f(kS, kE, v) + 4.0 * f(kS, kE, v + h) - f(kS, kE, v + 2 * h)) / (2 * h);
    // Beyond 1 a clamped curve is flat. A central difference of Linear at 1 would give (7 - 6.995)
    // / 0.002 = 2.5 instead of 5, so the samples are taken from below.
    if (clamp == Clamp::Yes && v >= 1.f) return (3.0 * f(kS, kE, v) - 4.0 * f(kS, kE, v - h) + f(kS, kE, v - 2 * h)) / (2 * h);
    return (double(f(kS, kE, v + h)) - double(f(kS, kE, v - h))) / (2 * h);
}

// At these points a circular arc stands upright and its slope is infinite. For the in-out curve
// this is the midpoint, where the two arcs meet.
bool IsVertical(const std::string& name, float v) {
    return (name == "EaseInCirc" && v == 1.f) || (name == "EaseOutCirc" && v == 0.f) ||
           (name == "EaseInOutCirc" && v == 0.5f);
}
} // namespace

TEST(EasingFunction, TableCoversAll32CurvesInEnumerationOrder) {
    ASSERT_EQ(std::size(kCurves), 32u);
    for (int i = 0; i < 32; ++i) {
        const Curve& c = kCurves[i];
        EXPECT_EQ(static_cast<int>(c.ease), i) << c.name;
        auto f = EasingFunction::GetEasingFunction(c.ease);
        auto d = EasingFunction::GetEasingFunctionDerivative(c.ease);
        ASSERT_TRUE(f && d) << c.name;
        for (float v : {0.1f, 0.37f, 0.8f}) {
            // Exact equality is fair here, since the looked-up function and the table's function
            // should be the same code.
            EXPECT_EQ(f(kS, kE, v), c.f(kS, kE, v)) << c.name;
            EXPECT_EQ(d(kS, kE, v), c.d(kS, kE, v)) << c.name;
        }
    }
    // Values just outside 0 to 31 must give an empty function, not a fallback curve.
    EXPECT_FALSE(EasingFunction::GetEasingFunction(static_cast<Ease>(32)));
    EXPECT_FALSE(EasingFunction::GetEasingFunction(static_cast<Ease>(-1)));
    EXPECT_FALSE(EasingFunction::GetEasingFunctionDerivative(static_cast<Ease>(32)));
    EXPECT_FALSE(EasingFunction::GetEasingFunctionDerivative(static_cast<Ease>(-1)));
    // Seven families of three fill 0 to 20, which puts Linear at 21.
    auto linear = EasingFunction::GetEasingFunction(static_cast<Ease>(21));
    EXPECT_FLOAT_EQ(linear(0.f, 10.f, 0.3f), 3.f);
}

TEST(EasingFunction, EveryCurveStartsAtStartAndEndsAtEndExceptTheExponentials) {
    // The exponentials start from 2^-10 of the span rather than zero: with a span of 5, EaseInExpo
    // begins at about 2.0049. The in-out curve misses by half as much at both ends.
    const float tenth = std::pow(2.f, -10.f);
    for (const Curve& c : kCurves) {
        std::string n = c.name;
        float at0 = kS, at1 = kE;
        if (n == "EaseInExpo") at0 = kS + kD * tenth;
        if (n == "EaseInOutExpo") at0 = kS + kD / 2 * tenth, at1 = kE - kD / 2 * tenth;
        if (n == "EaseOutExpo") at1 = kE - kD * tenth;
        EXPECT_NEAR(c.f(kS, kE, 0.f), at0, 1e-5f) << n;
        EXPECT_NEAR(c.f(kS, kE, 1.f), at1, 1e-5f) << n;
    }
}

TEST(EasingFunction, InOutCurvesPassTheMidpointAndOutCurvesMirrorInCurves) {
    for (const Curve& c : kCurves) {
        std::string n = c.name;
        if (n.rfind("EaseInOut", 0) == 0) {
            EXPECT_NEAR(c.f(kS, kE, 0.5f), kS + kD / 2, 1e-5f) << n;
        }
    }
    // Out(v) = start + end - In(1 - v) for every family with an in and an out curve.
    for (int i = 0; i + 1 < 32; ++i) {
        std::string in = kCurves[i].name;
        // The in-out names also begin with "EaseIn", so they have to be excluded separately.
        if (in.rfind("EaseIn", 0) != 0 || in.rfind("EaseInOut", 0) == 0) continue;
        const Curve& out = kCurves[i + 1];
        // Dropping the six letters of "EaseIn" leaves the family name, and this stops the test if
        // the rows are ever reordered.
        ASSERT_EQ(std::string(out.name), "EaseOut" + in.substr(6));
        for (float v : {0.f, 0.1f, 0.25f, 0.5f, 0.66f, 0.9f, 1.f})
            EXPECT_NEAR(out.f(kS, kE, v), kS + kE - kCurves[i].f(kS, kE, 1.f - v), 2e-5f) << out.name << " at " << v;
    }
}

TEST(EasingFunction, ValuesAtAQuarter) {
    struct Case {
        Raw f;
        float expected;
        const char* name;
    };
    // Worked by hand for start 0 and end 1: quad is 0.25 squared, and expo is 2^(10 * (0.25 - 1))
    // = 2^-7.5, about 0.0055243. Back and elastic are negative here because they first swing below
    // the start.
    const Case cases[] = {
        {EasingFunction::EaseInQuad, 0.0625f, "quad"},       {EasingFunction::EaseInCubic, 0.015625f, "cubic"},
        {EasingFunction::EaseInQuart, 0.00390625f, "quart"}, {EasingFunction::EaseInQuint, 0.0009765625f, "quint"},
        {EasingFunction::EaseInSine, 0.0761205f, "sine"},    {EasingFunction::EaseInExpo, 0.0055243f, "expo"},
        {EasingFunction::EaseInCirc, 0.0317542f, "circ"},    {EasingFunction::EaseInBack, -0.0641366f, "back"},
        {EasingFunction::EaseInBounce, 0.0273437f, "bounce"}, {EasingFunction::EaseInElastic, -0.0055243f, "elastic"},
        {EasingFunction::Spring, 0.663340f, "spring"},       {EasingFunction::Linear, 0.25f, "linear"},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.f(0.f, 1.f, 0.25f), c.expected, 1e-4f) << c.name;
}

TEST(EasingFunction, DerivativesMatchTheSlopeAtTheEndsAndInside) {
    for (const Curve& c : kCurves) {
        for (float v : {0.f, 0.02f, 0.25f, 0.5f, 0.75f, 0.98f, 1.f}) {
            float got = c.d(kS, kE, v);
            // These points must be left before NumericSlope is called, since no finite difference
            // can match an infinite slope.
            if (IsVertical(c.name, v)) {
                EXPECT_TRUE(std::isinf(got)) << c.name << " at " << v;
                continue;
            }
            double slope = NumericSlope(c.f, v, c.clamp);
            // A derivative over u = 2 * value is half the slope over value, by the chain rule.
            double expected = c.var == Var::Doubled ? slope / 2 : slope;
            // The tolerance is 1 percent of the slope, but never tighter than 0.01, so nearly flat
            // points do not demand impossible precision.
            EXPECT_NEAR(got, expected, 1e-2 * std::max(1.0, std::fabs(expected))) << c.name << " at " << v;
        }
    }
    // From 0 to 4 the first half is 8 * v * v, whose slope at 0.25 is 4; over the doubled value it
    // is 2, as expected here.
    EXPECT_FLOAT_EQ(EasingFunction::EaseInOutQuadD(0.f, 4.f, 0.25f), 4.f * 0.5f);
}

TEST(EasingFunction, OnlyLinearAndSpringClamp) {
    for (const Curve& c : kCurves) {
        if (c.clamp == Clamp::Yes) {
            EXPECT_EQ(c.f(kS, kE, 1.5f), c.f(kS, kE, 1.f)) << c.name;
            EXPECT_EQ(c.f(kS, kE, -0.5f), c.f(kS, kE, 0.f)) << c.name;
            EXPECT_EQ(c.d(kS, kE, 1.5f), c.d(kS, kE, 1.f)) << c.name;
        }
    }
    // An unclamped curve carries on past 1: 2 + 5 * 2 * 2 = 22.
    EXPECT_FLOAT_EQ(EasingFunction::EaseInQuad(kS, kE, 2.f), kS + 4 * kD);
    // The derivative of Linear stays at the span of 5 even where the value itself has stopped.
    EXPECT_FLOAT_EQ(EasingFunction::LinearD(kS, kE, 3.f), kD);
}

TEST(EasingFunction, BackOvershootsAndBounceLandsExactly) {
    EXPECT_FLOAT_EQ(EasingFunction::EaseOutBounce(kS, kE, 1.f), kE);
    // The in-out back curve leaves the range on both sides, below 2 early on and above 7 late.
    EXPECT_LT(EasingFunction::EaseInOutBack(kS, kE, 0.2f), kS);
    EXPECT_GT(EasingFunction::EaseInOutBack(kS, kE, 0.8f), kE);
    EXPECT_GT(EasingFunction::Spring(0.f, 1.f, 0.58f), 1.08f) << "the spring overshoots before it settles";
}

TEST(EasingFunction, TheGameNamespaceOffersTheSameCurves) {
    EXPECT_EQ(Library::EasingFunction::EaseOutBounce(0, 1, 0.3f), EasingFunction::EaseOutBounce(0, 1, 0.3f));
    auto f = Library::EasingFunction::GetEasingFunction(Library::EasingFunction::Ease::Spring);
    EXPECT_EQ(f(0, 1, 0.4f), EasingFunction::Spring(0, 1, 0.4f));
}
