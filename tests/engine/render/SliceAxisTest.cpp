/*
 * These tests check how SliceAxis cuts one axis of a sprite into consecutive spans, each pairing a
 * stretch of output length (p0 to p1) with a stretch of texture (t0 to t1), for both stretched and
 * tiled middles.
 */
#include <gtest/gtest.h>

#include "engine/render/SpriteGeometry.h"

using namespace engine;

TEST(SliceAxisTest, SplitsByModeAndShrinksBordersThatDoNotFit) {
    struct Case {
        const char* name;
        float length, natural, lo, hi;
        bool tiled;
        std::vector<float> edges; // span ends
    };
    // In the tiled case the borders leave 3 - 2 = 1 as the tile size, so a middle of 4 takes four
    // tiles. In the last case borders of 2 in a length of 1 are halved, and the middle disappears
    // instead of leaving an empty span.
    const Case cases[] = {
        {"sliced stretches the middle", 10, 3, 1, 1, false, {1, 9, 10}},
        {"tiled repeats the middle and cuts the last", 6, 3, 1, 1, true, {1, 2, 3, 4, 5, 6}},
        {"no borders tile the whole", 2.5f, 1, 0, 0, true, {1, 2, 2.5f}},
        {"borders shrink together when too long", 1, 3, 1, 1, false, {0.5f, 1}},
    };
    for (const Case& c : cases) {
        auto spans = SliceAxis(c.length, c.natural, c.lo, c.hi, 0, 1, c.tiled);
        // Stops here on a mismatch, because the loop below indexes edges by span.
        ASSERT_EQ(spans.size(), c.edges.size()) << c.name;
        float start = 0;
        for (size_t i = 0; i < spans.size(); ++i) {
            EXPECT_NEAR(spans[i].p0, start, 1e-5f) << c.name;
            EXPECT_NEAR(spans[i].p1, c.edges[i], 1e-5f) << c.name;
            // Each span must begin where the previous one ended, without gaps or overlaps.
            start = spans[i].p1;
        }
    }
    // Borders keep their part of the texture: the first span of a 1/3 border shows u 0..1/3.
    auto s = SliceAxis(10, 3, 1, 1, 0, 1, false);
    EXPECT_NEAR(s[0].t1, 1.f / 3, 1e-5f);
    EXPECT_NEAR(s[2].t0, 2.f / 3, 1e-5f);
    // A cut last tile shows only its part of the middle.
    auto t = SliceAxis(2.5f, 1, 0, 0, 0, 1, true);
    EXPECT_NEAR(t.back().t1, 0.5f, 1e-5f);
}

TEST(SliceAxisTest, HugeTiledLengthsStayBounded) {
    // Taken literally this asks for a billion tiles; the count is capped, yet the spans must still
    // reach the full length.
    auto spans = SliceAxis(1e6f, 1e-3f, 0, 0, 0, 1, true);
    EXPECT_LE(spans.size(), 257u);
    EXPECT_NEAR(spans.back().p1, 1e6f, 1.f);
}
