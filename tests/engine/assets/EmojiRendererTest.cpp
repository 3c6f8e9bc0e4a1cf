#include "engine/assets/EmojiLigatures.h"
#include "engine/assets/EmojiRenderer.h"
#include "engine/assets/Utf8.h"
#include "engine/core/Log.h"
#include "support/ImageChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace engine;

using testing_support::ColourfulPixels;

TEST(EmojiRenderer, DrawsAColourPictureAtTheAskedSize) {
    EmojiRenderer& emoji = EmojiRenderer::Shared();
    ASSERT_TRUE(emoji.Available()) << "fonts-noto-color-emoji should be installed";
    for (int size : {24, 64, 200}) {
        SCOPED_TRACE(size);
        Image dog = emoji.Render("\xF0\x9F\x90\xB6", size);
        ASSERT_EQ(dog.width, size);
        ASSERT_EQ(dog.height, size);
        EXPECT_GT(ColourfulPixels(dog), size * size / 20);
        EXPECT_EQ(dog.Pixel(0, 0) & 255, 0u);  // corners stay clear around the round face
    }
}

// The decoded pictures go when let go of (a screen change) and come back the same.
TEST(EmojiRenderer, PicturesLetGoOfAreDecodedAgainTheSame) {
    EmojiRenderer& emoji = EmojiRenderer::Shared();
    ASSERT_TRUE(emoji.Available());
    Image before = emoji.Render("\xF0\x9F\x90\xB8", 48);
    EXPECT_GT(emoji.ReleasePictures(), 0u);
    EXPECT_EQ(emoji.ReleasePictures(), 0u);
    Image after = emoji.Render("\xF0\x9F\x90\xB8", 48);
    EXPECT_EQ(after.pixels, before.pixels);
}

TEST(EmojiRenderer, SequencesBecomeOneGlyphWhenTheFontHasOne) {
    EmojiRenderer& emoji = EmojiRenderer::Shared();
    ASSERT_TRUE(emoji.Available());
    struct Case {
        const char* name;
        std::u32string cps;
        size_t glyphs;
    } cases[] = {
        {"family", {0x1F468, 0x200D, 0x1F469, 0x200D, 0x1F467}, 1},
        {"flag", {0x1F1EB, 0x1F1F7}, 1},
        {"skin tone", {0x1F44D, 0x1F3FD}, 1},
        {"heart with selector", {0x2764, 0xFE0F}, 1},
        {"two animals", {0x1F436, 0x1F431}, 2},
        {"joined but no picture", {0x1F436, 0x200D, 0x1F431}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto shaped = emoji.Shape(c.cps);
        ASSERT_EQ(shaped.size(), c.glyphs);
        EXPECT_NE(shaped[0].glyph, 0);
        // Every code point belongs to exactly one glyph.
        size_t covered = 0;
        for (const auto& g : shaped) {
            EXPECT_EQ(g.start, covered);
            covered += g.length;
        }
        EXPECT_EQ(covered, c.cps.size());
    }
    // The family picture is its own, not the first person of it; a sequence with none shows its first emoji.
    Image family = emoji.Render("\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7", 48);
    Image man = emoji.Render("\xF0\x9F\x91\xA8", 48);
    EXPECT_NE(family.pixels, man.pixels);
    Image dogCat = emoji.Render("\xF0\x9F\x90\xB6\xE2\x80\x8D\xF0\x9F\x90\xB1", 48);
    EXPECT_EQ(dogCat.pixels, emoji.Render("\xF0\x9F\x90\xB6", 48).pixels);
}

TEST(EmojiRenderer, MissingFontOrGlyphGivesEmptyPicturesAndALogLine) {
    LogCapture log;
    EmojiRenderer none("/nonexistent/emoji.ttf");
    EXPECT_FALSE(none.Available());
    EXPECT_TRUE(none.Render("\xF0\x9F\x90\xB6", 32).Empty());
    EXPECT_TRUE(log.Contains("emoji"));
    // A letter the emoji font lacks, and nothing at all.
    EXPECT_TRUE(EmojiRenderer::Shared().Render("Q", 32).Empty());
    EXPECT_TRUE(EmojiRenderer::Shared().Render("", 32).Empty());
}

TEST(EmojiLigatures, LongestMatchWinsAndClustersAddUp) {
    LigatureLookup lookup;
    lookup.byFirst[10] = {{{20, 30}, 99}, {{20}, 77}};
    std::vector<ShapedGlyph> run = {{10, 0, 1}, {20, 1, 2}, {30, 3, 1}, {10, 4, 1}, {20, 5, 1}, {5, 6, 1}};
    ApplyLigatures({lookup}, run);
    ASSERT_EQ(run.size(), 3u);
    EXPECT_EQ(run[0].glyph, 99);
    EXPECT_EQ(run[0].length, 4u);
    EXPECT_EQ(run[1].glyph, 77);
    EXPECT_EQ(run[1].start, 4u);
    EXPECT_EQ(run[1].length, 2u);
    EXPECT_EQ(run[2].glyph, 5);
}

TEST(EmojiLigatures, BrokenTablesParseToNothingWithoutReadingPastTheEnd) {
    // A minimal valid table: one lookup, one ligature 1+2 -> 9, coverage format 1.
    std::vector<uint8_t> gsub = {
        0, 1, 0, 0, 0, 0, 0, 0, 0, 10,  // header, lookup list at 10
        0, 1, 0, 4,                     // one lookup at +4
        0, 4, 0, 0, 0, 1, 0, 8,         // type 4, one subtable at +8
        0, 1, 0, 8, 0, 1, 0, 14,        // format 1, coverage at +8, one set at +14
        0, 1, 0, 1, 0, 1,               // coverage: glyph 1
        0, 1, 0, 4,                     // set: one ligature at +4
        0, 9, 0, 2, 0, 2,               // ligature 9 from 1,2
    };
    auto lookups = ParseGsubLigatures(gsub);
    ASSERT_EQ(lookups.size(), 1u);
    std::vector<ShapedGlyph> run = {{1, 0, 1}, {2, 1, 1}};
    ApplyLigatures(lookups, run);
    ASSERT_EQ(run.size(), 1u);
    EXPECT_EQ(run[0].glyph, 9);
    for (size_t cut = 0; cut < gsub.size(); ++cut) {
        std::vector<uint8_t> partial(gsub.begin(), gsub.begin() + cut);
        EXPECT_TRUE(ParseGsubLigatures(partial).empty()) << "cut at " << cut;
    }
    std::srand(7);
    for (int i = 0; i < 200; ++i) {
        std::vector<uint8_t> junk(64);
        for (auto& b : junk) b = uint8_t(std::rand());
        ParseGsubLigatures(junk);  // must simply return; a sanitizer build checks the reads
    }
}
