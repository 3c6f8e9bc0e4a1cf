/*
 * Checks conversion between RGB and hue, saturation and brightness in both directions, the mixing
 * of two such colours, and the blend a liquid goes through when a drop is added. Hue is a fraction
 * of a full turn: red 0, green a third, blue two thirds. The cases work on plain values and need
 * no scene.
 */
#include <gtest/gtest.h>

#include "Tinyvale/Games/PopToFill/HSBColor.h"
#include "Tinyvale/Games/PopToFill/PopToFillGameHandler.h"

using PopToFill::Scripts::HSBColor;
using PopToFill::Scripts::PopToFillContainer;

namespace {

void ExpectColor(engine::Color got, engine::Color want) {
    EXPECT_NEAR(got.r, want.r, 1e-4f);
    EXPECT_NEAR(got.g, want.g, 1e-4f);
    EXPECT_NEAR(got.b, want.b, 1e-4f);
    EXPECT_NEAR(got.a, want.a, 1e-4f);
}

TEST(HSBColorTest, ColoursConvertAndComeBack) {
    struct Case {
        engine::Color c;
        float h, s, b;
    };
    // The seventh case by hand: the largest channel, 0.8, is the brightness; the spread 0.6 over
    // 0.8 gives saturation 0.75; with blue largest the hue is (4 + (0.2 - 0.4) / 0.6) / 6 =
    // 0.6111.
    for (Case k : {Case{{1, 0, 0, 1}, 0, 1, 1}, Case{{0, 1, 0, 1}, 1 / 3.f, 1, 1}, Case{{0, 0, 1, 0.5f}, 2 / 3.f, 1, 1},
                   Case{{1, 1, 0, 1}, 1 / 6.f, 1, 1}, Case{{1, 0, 1, 1}, 5 / 6.f, 1, 1}, Case{{1, 0.5f, 0, 1}, 1 / 12.f, 1, 1},
                   Case{{0.2f, 0.4f, 0.8f, 1}, 0.6111111f, 0.75f, 0.8f}, Case{{0.5f, 0.5f, 0.5f, 1}, 0, 0, 0.5f}}) {
        SCOPED_TRACE(testing::Message() << k.c.r << "," << k.c.g << "," << k.c.b);
        HSBColor hsb = HSBColor::FromColor(k.c);
        EXPECT_NEAR(hsb.h, k.h, 1e-4f);
        EXPECT_NEAR(hsb.s, k.s, 1e-4f);
        EXPECT_NEAR(hsb.b, k.b, 1e-4f);
        EXPECT_FLOAT_EQ(hsb.a, k.c.a);
        ExpectColor(hsb.ToColor(), k.c);
    }
}

TEST(HSBColorTest, BlackGreyAndHuesPastAFullTurn) {
    HSBColor black = HSBColor::FromColor({0, 0, 0, 0.3f});
    EXPECT_EQ(black.h, 0.f);
    EXPECT_EQ(black.s, 0.f);
    EXPECT_EQ(black.b, 0.f);
    EXPECT_FLOAT_EQ(black.a, 0.3f);
    ExpectColor(HSBColor::ToColor({0.4f, 0, 0.7f, 1}), {0.7f, 0.7f, 0.7f, 1});
    // A hue above one is not wrapped to 0.2; it gives black with the alpha kept.
    ExpectColor(HSBColor::ToColor({1.2f, 1, 1, 1}), {0, 0, 0, 1});
}

TEST(HSBColorTest, MixingTakesTheShorterWayRoundAndKeepsHueOfGreysPartner) {
    HSBColor a(0.9f, 1, 1), b(0.1f, 1, 1);
    // From 0.9 to 0.1 is 0.2 upward through the full turn, so halfway reaches 1, reported as 0.
    EXPECT_NEAR(HSBColor::Lerp(a, b, 0.5f).h, 0.f, 1e-4f);
    EXPECT_NEAR(HSBColor::Lerp(b, a, 0.25f).h, 0.05f, 1e-4f);
    EXPECT_NEAR(HSBColor::Lerp(a, b, 2.f).h, 0.1f, 1e-4f); // t is clamped
    HSBColor grey(0.5f, 0, 0.6f);
    EXPECT_FLOAT_EQ(HSBColor::Lerp(grey, b, 0.5f).h, 0.1f);
    EXPECT_FLOAT_EQ(HSBColor::Lerp(b, grey, 0.5f).h, 0.1f);
    HSBColor dark(0.7f, 0.2f, 0);
    // Zero brightness carries no hue or saturation, so both come from the partner.
    EXPECT_FLOAT_EQ(HSBColor::Lerp(dark, b, 0.5f).h, 0.1f);
    EXPECT_FLOAT_EQ(HSBColor::Lerp(dark, b, 0.5f).s, 1.f);
}

TEST(HSBColorTest, AnEmptyLiquidTakesARedDropAtHalfThenThreeQuarters) {
    engine::Color liquid{0, 0, 0, 0};
    liquid = PopToFillContainer::Slerp(liquid, {1, 0, 0, 1}, 0.5f);
    ExpectColor(liquid, {0.5f, 0, 0, 0.5f});
    // Half of the remaining 0.5 is added, for alpha as for red.
    liquid = PopToFillContainer::Slerp(liquid, {1, 0, 0, 1}, 0.5f);
    ExpectColor(liquid, {0.75f, 0, 0, 0.75f});
}

} // namespace
