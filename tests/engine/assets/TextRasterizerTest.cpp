/*
 * Covers the path from a string to pixels: Font supplies the faces, TextRasterizer measures,
 * wraps, lays out and renders, and GlyphAtlas packs the glyphs of a layout into one shared
 * picture. A layout records which glyphs come from the fallback or the colour emoji font, and the
 * atlas is given the layout along with the glyph. The atlas tests depend on call order, since
 * MarkClean and NewUseWindow set the point from which later changes and uses count.
 */
#include "engine/assets/Font.h"
#include "engine/assets/GlyphAtlas.h"
#include "engine/assets/TextRasterizer.h"
#include "support/ImageChecks.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;

using testing_support::ColourfulPixels;
using testing_support::PixelsNear;

namespace {
TextStyle Style(int pixelSize, uint32_t color) {
    TextStyle style;
    style.pixelSize = pixelSize;
    style.color = color;
    return style;
}
} // namespace

TEST(Font, DefaultIsTheRoundedFont) {
    auto bold = Font::Default(FontWeight::Bold);
    ASSERT_TRUE(bold);
    EXPECT_NE(bold->Path().find("Quicksand"), std::string::npos) << bold->Path();
    auto medium = Font::Default(FontWeight::Medium);
    ASSERT_TRUE(medium);
    EXPECT_NE(medium->Id(), bold->Id());
    EXPECT_FALSE(Font::Load("/nonexistent/font.ttf"));
}

TEST(TextRasterizer, MeasureGrowsWithTextAndSize) {
    TextRasterizer& text = TextRasterizer::Shared();
    float a = text.Measure("Hi", 32), b = text.Measure("Hi there", 32), c = text.Measure("Hi there", 64);
    EXPECT_GT(a, 0);
    EXPECT_GT(b, a);
    EXPECT_NEAR(c, 2 * b, b * 0.1f);
    EXPECT_EQ(text.Measure("", 32), 0);
    // Trailing spaces do not count, and the widest line decides.
    EXPECT_FLOAT_EQ(text.Measure("Hi   ", 32), a);
    EXPECT_FLOAT_EQ(text.Measure("Hi\nHi there", 32), b);
    EXPECT_GT(text.LineHeight(32), 30);
}

TEST(TextRasterizer, WrapsAtWordsToTheWidth) {
    TextRasterizer& text = TextRasterizer::Shared();
    const std::string sentence = "the quick brown fox jumps over the lazy dog";
    // The extra pixel keeps rounding from pushing the third word onto the next line.
    float width = text.Measure("the quick brown", 32) + 1;
    auto lines = text.Wrap(sentence, 32, width);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "the quick brown");
    std::string joined;
    for (const auto& line : lines) {
        EXPECT_LE(text.Measure(line, 32), width) << line;
        EXPECT_FALSE(line.empty());
        EXPECT_NE(line.front(), ' ');
        joined += (joined.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(joined, sentence);

    // No width: only newlines break. A word wider than the line breaks inside itself.
    EXPECT_EQ(text.Wrap("one two\nthree", 32, 0), (std::vector<std::string>{"one two", "three"}));
    // Leaves room for four letters and one pixel more, too little for the "e", so the break falls
    // right after "abcd".
    auto broken = text.Wrap("abcdefghijklmnop", 32, text.Measure("abcd", 32) + 1);
    ASSERT_GE(broken.size(), 3u);
    EXPECT_EQ(broken[0], "abcd");
}

TEST(TextRasterizer, AlignmentPlacesShortLines) {
    TextRasterizer& text = TextRasterizer::Shared();
    TextStyle style;
    style.pixelSize = 32;
    // Gives back where the second line starts, together with the layout, for one alignment. EXPECT
    // is used inside because a fatal ASSERT returns without a value, which a lambda with a result
    // does not allow.
    auto firstXOfLine2 = [&](TextAlign align) {
        style.align = align;
        TextLayout layout = text.Layout("a wide first line\nab", style);
        EXPECT_EQ(layout.lineWidths.size(), 2u);
        // Glyph y grows downward and the first line's glyphs sit at about the ascender, so the
        // first glyph more than a pixel below that opens line two.
        auto it = std::find_if(layout.glyphs.begin(), layout.glyphs.end(),
                               [&](const PlacedGlyph& g) { return g.y > layout.ascender + 1; });
        return std::make_pair(it->x, layout);
    };
    auto [left, layout] = firstXOfLine2(TextAlign::Left);
    auto [centre, l2] = firstXOfLine2(TextAlign::Center);
    auto [right, l3] = firstXOfLine2(TextAlign::Right);
    // The room the short line has to spare. If the widest line is 240 and "ab" is 40, slack is
    // 200, so the centred line starts at 100 and the right-aligned one at 200.
    float slack = layout.width - layout.lineWidths[1];
    EXPECT_FLOAT_EQ(left, 0);
    EXPECT_NEAR(centre, slack / 2, 0.5f);
    EXPECT_NEAR(right, slack, 0.5f);
    EXPECT_NEAR(layout.height, layout.lineHeight + text.LineHeight(32), 1);
}

TEST(TextRasterizer, RendersInItsColourWithAnOutline) {
    TextRasterizer& text = TextRasterizer::Shared();
    TextStyle style = Style(48, 0xFF2020FF);
    Image plain = text.Render("Toy", style);
    ASSERT_FALSE(plain.Empty());
    EXPECT_GE(plain.width, int(text.Measure("Toy", 48)));
    EXPECT_GT(PixelsNear(plain, 0xFF2020, 2), 100);
    // There is no blue before the outline is switched on, so the blue counted further down can
    // only be the outline.
    EXPECT_EQ(PixelsNear(plain, 0x0000FF, 10), 0);

    style.outlineWidth = 3;
    style.outlineColor = 0x0000FFFF;
    Image outlined = text.Render("Toy", style);
    EXPECT_GT(outlined.width, plain.width);
    EXPECT_GT(PixelsNear(outlined, 0x0000FF, 10), 100);
    EXPECT_GT(PixelsNear(outlined, 0xFF2020, 2), 100);

    EXPECT_TRUE(text.Render("", style).Empty());
    EXPECT_TRUE(text.Render("   ", style).Empty());
}

TEST(TextRasterizer, EmojiInsideTextComeFromTheColourFont) {
    TextRasterizer& text = TextRasterizer::Shared();
    TextStyle style = Style(40, 0x000000FF);
    TextLayout layout = text.Layout("Hi \xF0\x9F\x90\xB6!", style);
    // The space yields no glyph, so H, i, the dog and "!" make four. The dog is therefore glyph 2
    // but cluster 3, as clusters count positions in the text.
    ASSERT_EQ(layout.glyphs.size(), 4u);
    EXPECT_TRUE(layout.glyphs[2].emoji);
    EXPECT_EQ(layout.glyphs[2].cluster, 3u);
    EXPECT_FALSE(layout.glyphs[3].emoji);
    Image img = text.Render("Hi \xF0\x9F\x90\xB6!", style);
    EXPECT_GT(ColourfulPixels(img), 100);
}

TEST(TextRasterizer, LettersTheRoundedFontLacksComeFromTheFallback) {
    TextRasterizer& text = TextRasterizer::Shared();
    TextStyle style = Style(40, 0x000000FF);
    TextLayout layout = text.Layout("Hi \xD0\x9F\xD1\x80\xD0\xB8", style);  // "Hi При"
    ASSERT_EQ(layout.glyphs.size(), 5u);
    EXPECT_FALSE(layout.glyphs[0].fallback);
    // Glyphs 0 and 1 are "H" and "i" and the space has none, so 2 to 4 are the Cyrillic letters.
    // Glyph id 0 is a font's missing-glyph shape, hence the check against it.
    for (size_t i = 2; i < 5; ++i) {
        EXPECT_TRUE(layout.glyphs[i].fallback);
        EXPECT_NE(layout.glyphs[i].glyph, 0u);
        EXPECT_EQ(layout.FontOf(layout.glyphs[i]), layout.fallbackFont.get());
    }
    EXPECT_GT(text.Measure("\xD0\x9F\xD1\x80\xD0\xB8", 40), text.Measure("Hi", 40));
    GlyphAtlas atlas(128);
    EXPECT_TRUE(atlas.Get(layout, layout.glyphs[3]));
    // A keycap is a digit asking for its emoji look; it becomes one colour glyph.
    TextLayout keycap = text.Layout("1\xEF\xB8\x8F\xE2\x83\xA3", style);
    ASSERT_EQ(keycap.glyphs.size(), 1u);
    EXPECT_TRUE(keycap.glyphs[0].emoji);
}

TEST(GlyphAtlas, PacksGlyphsOnceAndReportsChanges) {
    GlyphAtlas atlas(64, 512);
    TextStyle style;
    style.pixelSize = 28;
    TextLayout layout = TextRasterizer::Shared().Layout("Hello \xF0\x9F\x8E\x88", style);
    // These pointers are kept while more glyphs are added, so an entry must stay at its address
    // even if the atlas grows meanwhile.
    std::vector<const AtlasGlyph*> got;
    for (const auto& g : layout.glyphs) got.push_back(atlas.Get(layout, g));
    for (const AtlasGlyph* g : got) {
        ASSERT_TRUE(g);
        EXPECT_GE(g->u0, 0);
        EXPECT_LE(g->u1, 1);
        EXPECT_LT(g->u0, g->u1);
        EXPECT_LT(g->v0, g->v1);
    }
    EXPECT_TRUE(got.back()->color);
    EXPECT_FALSE(got.front()->color);
    EXPECT_EQ(got[2], got[3]);  // both l's share one entry
    // Six glyphs but five entries: H, e, l, o and the balloon.
    EXPECT_EQ(atlas.Count(), 5u);
    EXPECT_TRUE(atlas.Dirty());
    // Text glyphs are white; their shape is in alpha.
    const AtlasGlyph* h = got[0];
    int opaque = 0;
    for (int y = h->rect.y; y < h->rect.y + h->rect.h; ++y)
        for (int x = h->rect.x; x < h->rect.x + h->rect.w; ++x) {
            const uint8_t* p = atlas.Pixels().At(x, y);
            if (p[3] > 0) {
                // The AND is 255 only when all three channels are; a single 254 would give 254.
                EXPECT_EQ(p[0] & p[1] & p[2], 255);
            }
            opaque += p[3] == 255;
        }
    EXPECT_GT(opaque, 20);

    // The outlined version is its own, bigger entry, reaching further left and up from the pen.
    const AtlasGlyph* ring = atlas.Get(layout, layout.glyphs[0], 2);
    ASSERT_TRUE(ring);
    EXPECT_NE(ring, got[0]);
    // A 2-pixel outline adds about 4 columns, 2 on each side; asking for 3 leaves one for
    // rounding.
    EXPECT_GE(ring->rect.w, got[0]->rect.w + 3);
    EXPECT_LT(ring->left, got[0]->left);
    EXPECT_GT(ring->top, got[0]->top);
    EXPECT_EQ(atlas.Get(layout, layout.glyphs[0], 2), ring);

    atlas.MarkClean();
    int generation = atlas.Generation();
    atlas.Get(layout, layout.glyphs[0]);
    EXPECT_FALSE(atlas.Dirty());
    EXPECT_EQ(atlas.Generation(), generation);
    // Filling past the start size grows the picture and says so.
    TextLayout big = TextRasterizer::Shared().Layout("ABCDEFGHIJKLMNOPQRSTUVWXYZ", style);
    for (const auto& g : big.glyphs) ASSERT_TRUE(atlas.Get(big, g));
    EXPECT_GT(atlas.Pixels().width * atlas.Pixels().height, 64 * 64);
    EXPECT_GT(atlas.Generation(), generation);
    EXPECT_TRUE(atlas.Dirty());
}

// After a busy screen grew the atlas, the glyphs asked for since the new use window began are packed
// afresh into a smaller picture with their pixels unchanged; the rest are gone and come back drawn.
TEST(GlyphAtlas, KeepRecentRepacksOnlyTheGlyphsInUse) {
    GlyphAtlas atlas(64, 1024);
    TextStyle style;
    style.pixelSize = 40;
    TextLayout many = TextRasterizer::Shared().Layout("ABCDEFGHIJKLMNOPQRSTUVWXYZ", style);
    for (const auto& g : many.glyphs) ASSERT_TRUE(atlas.Get(many, g));
    const int grownArea = atlas.Pixels().width * atlas.Pixels().height;
    ASSERT_GT(grownArea, 64 * 64);

    // From here on, Get marks what is in use. None of the 40-pixel letters is asked for again
    // before KeepRecent, so all of them should go.
    atlas.NewUseWindow();
    style.pixelSize = 20;
    TextLayout few = TextRasterizer::Shared().Layout("Hi", style);
    std::vector<Image> before;
    for (const auto& g : few.glyphs) {
        const AtlasGlyph* ag = atlas.Get(few, g);
        ASSERT_TRUE(ag);
        Image part(ag->rect.w, ag->rect.h);
        for (int y = 0; y < ag->rect.h; ++y)
            for (int x = 0; x < ag->rect.w; ++x) part.SetPixel(x, y, atlas.Pixels().Pixel(ag->rect.x + x, ag->rect.y + y));
        before.push_back(part);
    }
    const Image* oldPicture = &atlas.Pixels();
    // Holding the old picture also keeps its memory from being reused, so the differing address
    // checked below does prove that a new picture was made.
    auto keepOld = atlas.SharedPixels(); // a texture drawing from the old picture still may
    atlas.MarkClean();
    int generation = atlas.Generation();

    size_t freed = atlas.KeepRecent();
    // Four bytes a pixel: shrinking from 256 by 256 to 64 by 64 would free (65536 - 4096) * 4 =
    // 245760 bytes.
    EXPECT_EQ(freed, static_cast<size_t>(grownArea - atlas.Pixels().width * atlas.Pixels().height) * 4);
    EXPECT_LT(atlas.Pixels().width * atlas.Pixels().height, grownArea);
    EXPECT_NE(&atlas.Pixels(), oldPicture);
    EXPECT_EQ(atlas.Count(), few.glyphs.size());
    EXPECT_GT(atlas.Generation(), generation);
    EXPECT_TRUE(atlas.Dirty());
    for (size_t i = 0; i < few.glyphs.size(); ++i) {
        const AtlasGlyph* ag = atlas.Get(few, few.glyphs[i]);
        ASSERT_TRUE(ag);
        ASSERT_EQ(ag->rect.w, before[i].width);
        ASSERT_EQ(ag->rect.h, before[i].height);
        // Texture coordinates must be worked out anew for the smaller picture: x = 16 is 0.0625 of
        // 256 columns but 0.25 of 64.
        EXPECT_FLOAT_EQ(ag->u0, float(ag->rect.x) / float(atlas.Pixels().width));
        EXPECT_FLOAT_EQ(ag->v1, float(ag->rect.y + ag->rect.h) / float(atlas.Pixels().height));
        for (int y = 0; y < ag->rect.h; ++y)
            for (int x = 0; x < ag->rect.w; ++x)
                ASSERT_EQ(atlas.Pixels().Pixel(ag->rect.x + x, ag->rect.y + y), before[i].Pixel(x, y));
    }
    EXPECT_EQ(atlas.Count(), few.glyphs.size()); // asking again found them, drew nothing new

    // A dropped glyph is drawn again on its next use; with nothing to gain, keeping changes nothing.
    ASSERT_TRUE(atlas.Get(many, many.glyphs[0]));
    EXPECT_EQ(atlas.Count(), few.glyphs.size() + 1);
    // KeepRecent does not open a new window, so the two small glyphs and the large one just drawn,
    // three in all, still count as used. This call may yet shrink the picture, so the clean mark
    // and the generation are taken again before the call that must change nothing.
    atlas.KeepRecent();
    EXPECT_EQ(atlas.Count(), few.glyphs.size() + 1); // all asked for in this window
    atlas.MarkClean();
    generation = atlas.Generation();
    EXPECT_EQ(atlas.KeepRecent(), 0u);
    EXPECT_EQ(atlas.Generation(), generation);
    EXPECT_FALSE(atlas.Dirty());
}
