/*
 * Feeds rectangles to a DamageBoxes and checks what FinishBoxes gives back: few boxes, no two
 * overlapping, together covering the pixels added without taking in much else. A run goes one way:
 * a target size from the constructor or Reset, then the Add calls, then FinishBoxes with a limit
 * on the count. Two tests use hand-picked shapes with known answers; the last one adds random
 * boxes and compares the result with a map of single pixels.
 */
#include "engine/render/DamageBoxes.h"

#include <gtest/gtest.h>

#include <random>

using namespace engine;

namespace {
// Equals the number of pixels covered only if no two boxes overlap, so it goes together with
// ExpectDisjoint.
int64_t AreaOf(const std::vector<PixelBox>& boxes) {
    int64_t sum = 0;
    for (const PixelBox& b : boxes) sum += b.Area();
    return sum;
}

void ExpectDisjoint(const std::vector<PixelBox>& boxes) {
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j) EXPECT_FALSE(boxes[i].Overlaps(boxes[j])) << i << " and " << j;
}

// A wave band across a 1280-wide screen, as a row of 40-pixel segments of slightly different heights.
void AddBand(DamageBoxes& d, int y0, int y1) {
    // Tops cycle through y0, y0 + 1 and y0 + 2, so neighbours share a side but not a height, and
    // joining them costs a few extra pixels.
    for (int x = 0; x < 1280; x += 40) d.Add({x, y0 + (x / 40) % 3, x + 40, y1});
}
} // namespace

TEST(DamageBoxesTest, ATallThingCrossingAWideBandKeepsABoxOfItsOwn) {
    // However the boxes come (the tall ones first, last or between the band's segments), the band and
    // the two swimmers crossing it are drawn in about their own pixels, not in one box over all three.
    const PixelBox dolphin{700, 300, 860, 490}, turtle{1100, 330, 1280, 500};
    // 64000 + 30400 + 30600 = 125000, with the crossings counted twice. One box over all three
    // would be 1280 x 200 = 256000, far above the 137500 allowed below.
    const int64_t own = 1280 * 50 + dolphin.Area() + turtle.Area();
    struct Order {
        const char* what;
        void (*add)(DamageBoxes&, const PixelBox&, const PixelBox&);
    };
    const Order orders[] = {
        {"swimmers first", [](DamageBoxes& d, const PixelBox& a, const PixelBox& b) { d.Add(a), d.Add(b), AddBand(d, 440, 490); }},
        {"band first", [](DamageBoxes& d, const PixelBox& a, const PixelBox& b) { AddBand(d, 440, 490), d.Add(a), d.Add(b); }},
        {"between the segments",
         [](DamageBoxes& d, const PixelBox& a, const PixelBox& b) {
             for (int x = 0; x < 1280; x += 40) {
                 d.Add({x, 440, x + 40, 490});
                 // Segment 680..720 is the first to reach the dolphin's left side at 700, and
                 // 1080..1120 the first to reach the turtle's at 1100.
                 if (x == 680) d.Add(a);
                 if (x == 1080) d.Add(b);
             }
         }},
    };
    for (const Order& o : orders) {
        SCOPED_TRACE(o.what);
        DamageBoxes d(1280, 720);
        o.add(d, dolphin, turtle);
        const std::vector<PixelBox> boxes = d.FinishBoxes(6);
        ExpectDisjoint(boxes);
        EXPECT_LE(boxes.size(), 6u);
        EXPECT_LT(AreaOf(boxes), own * 11 / 10);
    }
}

TEST(DamageBoxesTest, BoxesThatNearlyCoincideOrTouchAreDrawnAsOne) {
    struct Case {
        const char* what;
        std::vector<PixelBox> added;
        PixelBox expected;
    };
    // Joining may take in some empty area: across the 10-pixel gap the union is 90 x 40 = 3600,
    // against 1600 + 1200 = 2800 added.
    const Case cases[] = {
        {"a quad's two triangles", {{10, 10, 50, 50}, {10, 10, 50, 50}}, {10, 10, 50, 50}},
        {"old and new place of a small move", {{10, 10, 50, 50}, {13, 12, 53, 52}}, {10, 10, 53, 52}},
        {"side by side", {{10, 10, 50, 50}, {50, 10, 90, 50}}, {10, 10, 90, 50}},
        {"a small gap apart", {{10, 10, 50, 50}, {60, 20, 100, 50}}, {10, 10, 100, 50}},
        {"clipped to the target", {{-20, -20, 30, 30}, {-5, 5, 35, 30}}, {0, 0, 35, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DamageBoxes d(200, 200);
        for (const PixelBox& b : c.added) d.Add(b);
        const std::vector<PixelBox>& boxes = d.FinishBoxes(6);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], c.expected);
    }
    // Far apart they stay two; nothing added gives nothing.
    DamageBoxes d(1280, 720);
    d.Add({0, 0, 40, 40});
    d.Add({1200, 680, 1240, 720});
    EXPECT_EQ(d.FinishBoxes(6).size(), 2u);
    d.Reset(1280, 720);
    EXPECT_TRUE(d.FinishBoxes(6).empty());
}

TEST(DamageBoxesTest, AnyBoxesComeOutDisjointWithinTheLimitAndCoverEveryPixelAdded) {
    // Random boxes on a small target, checked pixel by pixel: every pixel added is in exactly one box.
    constexpr int W = 96, H = 64;
    std::mt19937 rng(20261228);
    DamageBoxes d(W, H);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        const size_t limit = 1 + round % 8;
        d.Reset(W, H);
        std::vector<char> added(W * H, 0);
        const int count = 1 + static_cast<int>(rng() % 60);
        for (int i = 0; i < count; ++i) {
            // Widths are 1..12 and heights 1..10, except that every fifth box may be up to 90 wide
            // and every seventh up to 60 tall.
            const int w = 1 + static_cast<int>(rng() % (i % 5 == 0 ? 90 : 12)), h = 1 + static_cast<int>(rng() % (i % 7 == 0 ? 60 : 10));
            // Corners start at -10..95 and -10..63, so a box may hang over an edge or lie wholly
            // left of or above the target.
            const int x = static_cast<int>(rng() % (W + 10)) - 10, y = static_cast<int>(rng() % (H + 10)) - 10;
            d.Add({x, y, x + w, y + h});
            for (int py = std::max(y, 0); py < std::min(y + h, H); ++py)
                for (int px = std::max(x, 0); px < std::min(x + w, W); ++px) added[py * W + px] = 1;
        }
        const std::vector<PixelBox> boxes = d.FinishBoxes(limit);
        ASSERT_LE(boxes.size(), limit);
        std::vector<int> covered(W * H, 0);
        for (const PixelBox& b : boxes) {
            ASSERT_FALSE(b.Empty());
            // Also keeps the writes into covered inside the array.
            ASSERT_TRUE((PixelBox{0, 0, W, H}).Contains(b));
            for (int py = b.y0; py < b.y1; ++py)
                for (int px = b.x0; px < b.x1; ++px) ++covered[py * W + px];
        }
        for (int i = 0; i < W * H; ++i) {
            ASSERT_LE(covered[i], 1) << "pixel " << i % W << "," << i / W << " in two boxes";
            // A covered pixel that was not added is fine: merging down to the limit may take in
            // extra ones.
            if (added[i]) ASSERT_EQ(covered[i], 1) << "pixel " << i % W << "," << i / W << " left out";
        }
    }
}
