/*
 * Checks that line colour keys blend linearly between neighbours and hold the end colours outside
 * them: halfway from red to blue gives 0.5 of each.
 */
#include <gtest/gtest.h>

#include "engine/render/LineGeometry.h"

using engine::Color;

TEST(LineColorKeys, BlendBetweenKeysAndHoldBeyondThem) {
    std::vector<engine::LineColorKey> keys = {{0.25f, {1, 0, 0, 1}}, {0.75f, {0, 0, 1, 1}}};
    struct Case { float t; float r, b; } cases[] = {{0, 1, 0}, {0.25f, 1, 0}, {0.5f, 0.5f, 0.5f}, {0.75f, 0, 1}, {1, 0, 1}};
    for (auto& c : cases) {
        Color got = engine::EvaluateColorKeys(keys, c.t, Color::White());
        EXPECT_NEAR(got.r, c.r, 1e-5f) << c.t;
        EXPECT_NEAR(got.b, c.b, 1e-5f) << c.t;
    }
    // With no keys, the fallback colour comes back.
    EXPECT_EQ(engine::EvaluateColorKeys({}, 0.3f, Color(0, 1, 0, 1)).g, 1);
}
