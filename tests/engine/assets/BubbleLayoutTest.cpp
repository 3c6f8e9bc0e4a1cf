/*
 * Checks where bubbles are placed inside a shape, and the body picture drawn from the same shape.
 * The tests build a ShapeMask, hand it to LayOutBubbles and judge the centres that come back.
 * Those centres are measured in mask heights from the middle of the mask with y up, while mask
 * pixels count from the top left with y down, so they are converted before any pixel is looked up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/assets/BubbleLayout.h"

using namespace engine;

namespace {

// Every pixel of every bubble's disk (sampled finer than the layout itself looks) is covered, and no
// two bubbles overlap.
void ExpectBubblesInside(const ShapeMask& mask, const BubbleLayout& layout) {
    const float h = static_cast<float>(mask.height);
    const float r = layout.bubbleDiameter / 2;
    auto cells = layout.Cells();
    for (Vec2 c : cells) {
        for (float dy = -r; dy <= r; dy += r / 6)
            for (float dx = -r; dx <= r; dx += r / 6) {
                // Skips the square's corners and a thin rim: 0.97 of r squared keeps samples
                // within about 0.985 r, so a bubble that just touches the outline is not failed
                // for rounding.
                if (dx * dx + dy * dy > r * r * 0.97f) continue;
                // From layout units to mask pixels: on a 200 by 200 mask, (0.1, 0.2) becomes px
                // 0.1 * 200 + 100 = 120 and py 100 - 0.2 * 200 = 60.
                float px = (c.x + dx) * h + mask.width / 2.f, py = mask.height / 2.f - (c.y + dy) * h;
                ASSERT_TRUE(mask.Inside(px, py)) << "bubble at " << c.x << "," << c.y;
            }
    }
    for (size_t i = 0; i < cells.size(); ++i)
        for (size_t j = i + 1; j < cells.size(); ++j) {
            Vec2 d = cells[i] - cells[j];
            EXPECT_GE(std::sqrt(d.x * d.x + d.y * d.y), layout.bubbleDiameter * 0.999f);
        }
}

TEST(BubbleLayout, BubblesLieInsideOutlinesGlyphsAndEmoji) {
    struct Case {
        std::string name;
        ShapeMask mask;
        // Without a lower bound an empty layout would pass, since the helper's loops would have
        // nothing to check.
        size_t atLeast;
    };
    std::vector<Case> cases;
    cases.push_back({"circle", ShapeMask::FromOutline(ArtPath::Circle(100, 100, 90), 200, 200), 30});
    cases.push_back({"heart", ShapeMask::FromOutline(ArtPath::Heart(100, 100, 180), 200, 200), 15});
    for (const char* g : {"0", "1", "7", "8", "A", "M", "W"})
        cases.push_back({std::string("glyph ") + g, ShapeMask::FromGlyph(g, 160), 7});
    cases.push_back({"fish emoji", ShapeMask::FromEmoji("\xF0\x9F\x90\x9F", 160), 10});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.mask.Empty());
        BubbleLayout layout = LayOutBubbles(c.mask);
        EXPECT_GE(layout.Count(), c.atLeast);
        ExpectBubblesInside(c.mask, layout);
        // Rows run from the top down, each left to right.
        for (size_t r = 1; r < layout.rows.size(); ++r) EXPECT_LT(layout.rows[r].front().y, layout.rows[r - 1].front().y);
        for (const auto& row : layout.rows)
            for (size_t i = 1; i < row.size(); ++i) EXPECT_GT(row[i].x, row[i - 1].x);
    }
}

TEST(BubbleLayout, AGlyphIsTheAskedHeightAndAHoleStaysEmpty) {
    ShapeMask zero = ShapeMask::FromGlyph("0", 200);
    EXPECT_EQ(zero.height, 200);
    EXPECT_LT(zero.width, 200);
    // The middle of the 0 is its hole: no bubble there.
    BubbleLayout layout = LayOutBubbles(zero);
    // The sum marks a diamond around the middle that reaches 0.1 of the height, 20 pixels here; a
    // centre at (0.05, 0.04) sums to 0.09 and fails.
    for (Vec2 c : layout.Cells()) EXPECT_GT(std::fabs(c.x) + std::fabs(c.y), 0.1f);
    EXPECT_FALSE(zero.Inside(zero.width / 2.f, zero.height / 2.f));
}

TEST(BubbleLayout, AnEmptyOrTooSmallShapeGivesNoBubbles) {
    EXPECT_EQ(LayOutBubbles(ShapeMask{}).Count(), 0u);
    ShapeMask dot = ShapeMask::FromOutline(ArtPath::Circle(100, 100, 4), 200, 200);
    EXPECT_EQ(LayOutBubbles(dot).Count(), 0u);
    EXPECT_TRUE(ShapeMask{}.Trimmed(3).Empty());
    EXPECT_TRUE(DrawBubbleBody(ShapeMask{}, {1, 0, 0, 1}).image.Empty());
}

TEST(BubbleLayout, TheBodyCoversEveryBubbleAndStaysClearAtItsCorners) {
    ShapeMask mask = ShapeMask::FromGlyph("5", 120);
    BubbleLayout layout = LayOutBubbles(mask);
    BubbleBody body = DrawBubbleBody(mask, PaintColor::Hex(0x66CCFFFF));
    ASSERT_EQ(body.image.width, mask.width + 2 * body.pad);
    ASSERT_EQ(body.image.height, mask.height + 2 * body.pad);
    for (Vec2 c : layout.Cells()) {
        // The padding is equal on both sides, so the image and the mask share their middle and pad
        // drops out. With a pad of 10, y = 0.25 lands on row 70 - 30 = 40, which is mask row 30
        // plus the pad.
        int x = static_cast<int>(c.x * mask.height + body.image.width / 2.f);
        int y = static_cast<int>(body.image.height / 2.f - c.y * mask.height);
        EXPECT_EQ(body.image.At(x, y)[3], 255);
    }
    EXPECT_EQ(body.image.At(0, 0)[3], 0);
    EXPECT_EQ(body.image.At(body.image.width - 1, 0)[3], 0);
}

} // namespace
