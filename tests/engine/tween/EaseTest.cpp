#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {
struct EaseCase {
    Ease ease;
    float at0, atHalf, at1;
};

// Mid values worked out by hand from the curve definitions.
const EaseCase kCases[] = {
    {Ease::Linear, 0, 0.5f, 1},
    {Ease::InSine, 0, 0.2928932f, 1},
    {Ease::OutSine, 0, 0.7071068f, 1},
    {Ease::InOutSine, 0, 0.5f, 1},
    {Ease::InQuad, 0, 0.25f, 1},
    {Ease::OutQuad, 0, 0.75f, 1},
    {Ease::InOutQuad, 0, 0.5f, 1},
    {Ease::InCubic, 0, 0.125f, 1},
    {Ease::OutCubic, 0, 0.875f, 1},
    {Ease::InOutCubic, 0, 0.5f, 1},
    {Ease::InQuart, 0, 0.0625f, 1},
    {Ease::OutQuart, 0, 0.9375f, 1},
    {Ease::InOutQuart, 0, 0.5f, 1},
    {Ease::InQuint, 0, 0.03125f, 1},
    {Ease::OutQuint, 0, 0.96875f, 1},
    {Ease::InOutQuint, 0, 0.5f, 1},
    {Ease::InExpo, 0, 0.03125f, 1},
    {Ease::OutExpo, 0, 0.96875f, 1},
    {Ease::InOutExpo, 0, 0.5f, 1},
    {Ease::InCirc, 0, 0.1339746f, 1},
    {Ease::OutCirc, 0, 0.8660254f, 1},
    {Ease::InOutCirc, 0, 0.5f, 1},
    {Ease::InElastic, 0, -0.015625f, 1},
    {Ease::OutElastic, 0, 1.015625f, 1},
    {Ease::InOutElastic, 0, 0.5f, 1},
    {Ease::InBack, 0, -0.0876975f, 1},
    {Ease::OutBack, 0, 1.0876975f, 1},
    {Ease::InOutBack, 0, 0.5f, 1},
    {Ease::InBounce, 0, 0.234375f, 1},
    {Ease::OutBounce, 0, 0.765625f, 1},
    {Ease::InOutBounce, 0, 0.5f, 1},
    {Ease::Flash, 0, 0.5f, 1}, // three flashes: up, down, up; halfway is the middle of the down stroke
    {Ease::Unset, 0, 0.75f, 1}, // the library default, OutQuad
};
} // namespace

TEST(EaseTest, KnownValuesAtStartMiddleAndEnd) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(EaseName(c.ease));
        EXPECT_NEAR(EvaluateEase(c.ease, 0.f), c.at0, 1e-5f);
        EXPECT_NEAR(EvaluateEase(c.ease, 0.5f), c.atHalf, 1e-5f);
        EXPECT_NEAR(EvaluateEase(c.ease, 1.f), c.at1, 1e-5f);
    }
}

TEST(EaseTest, ParametersChangeBackOvershootElasticAndFlash) {
    // Overshoot 0 turns Back into a plain cubic.
    EXPECT_NEAR(EvaluateEase(Ease::OutBack, 0.5f, 0.f), 0.875f, 1e-6f);
    EXPECT_GT(EvaluateEase(Ease::OutBack, 0.8f, 10.f), EvaluateEase(Ease::OutBack, 0.8f));
    // A larger elastic amplitude swings further past the end.
    EXPECT_GT(std::fabs(EvaluateEase(Ease::OutElastic, 0.1f, 2.f) - 1.f), std::fabs(EvaluateEase(Ease::OutElastic, 0.1f) - 1.f));
    // One flash is a straight ramp; two are made three, so the curve still lands on 1.
    EXPECT_NEAR(EvaluateEase(Ease::Flash, 0.3f, 1.f), 0.3f, 1e-6f);
    EXPECT_NEAR(EvaluateEase(Ease::Flash, 1.f, 2.f), 1.f, 1e-6f);
    EXPECT_NEAR(EvaluateEase(Ease::Flash, 1.f / 3.f, 2.f), 1.f, 1e-5f);
}

TEST(EaseTest, EveryCurveIsContinuousAndEndsOnOne) {
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutFlash); ++e) {
        Ease ease = static_cast<Ease>(e);
        SCOPED_TRACE(EaseName(ease));
        EXPECT_NEAR(EvaluateEase(ease, 1.f), 1.f, 1e-5f);
        bool flash = ease >= Ease::Flash;
        float prev = EvaluateEase(ease, 0.f);
        for (int i = 1; i <= 1000; ++i) {
            float v = EvaluateEase(ease, static_cast<float>(i) / 1000.f);
            ASSERT_TRUE(std::isfinite(v));
            // No jumps: elastic and flash curves are steep but still continuous at this resolution.
            ASSERT_LT(std::fabs(v - prev), flash ? 0.02f : 0.06f) << "at " << i;
            prev = v;
        }
    }
}
