/*
 * Tests image resizing on a 4x4 picture with four plain colours, so that a misplaced or blended
 * pixel is easy to tell. Resample works on images, scaled returns a new texture and scale changes
 * the one it is given. All sizes are in pixels, and bad input is refused with a log line.
 */
#include <gtest/gtest.h>

#include "core/TextureScaler.h"
#include "engine/core/Log.h"

using SpriteColoring::TextureScaler;

namespace {

// Each quadrant is 2x2 pixels: red at low x and low y, green at low x and high y, blue at high x
// and low y, white at high x and high y. Colours are packed with red in the top byte and alpha in
// the lowest.
engine::Image Quadrants() {
    engine::Image img(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) img.SetPixel(x, y, x < 2 ? (y < 2 ? 0xFF0000FFu : 0x00FF00FFu) : (y < 2 ? 0x0000FFFFu : 0xFFFFFFFFu));
    return img;
}

TEST(TextureScaler, PointKeepsQuadrantsAndBilinearBlendsAtTheSeams) {
    const engine::Image half = TextureScaler::Resample(Quadrants(), 2, 2, engine::FilterMode::Point);
    // Each result pixel stands for one whole quadrant. Pixel (1, 0), for example, covers source
    // columns 2 and 3 of rows 0 and 1, which are blue. Swapped axes would exchange blue and green.
    EXPECT_EQ(half.Pixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(half.Pixel(1, 0), 0x0000FFFFu);
    EXPECT_EQ(half.Pixel(0, 1), 0x00FF00FFu);
    EXPECT_EQ(half.Pixel(1, 1), 0xFFFFFFFFu);

    const engine::Image big = TextureScaler::Resample(Quadrants(), 8, 8, engine::FilterMode::Bilinear);
    // The corners must keep their pure colour: sampling that wrapped round to the opposite edge
    // would mix in another quadrant.
    EXPECT_EQ(big.Pixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(big.Pixel(7, 7), 0xFFFFFFFFu);
    // Column 3 of 8 falls between source columns 1 (red) and 2 (blue), so both channels must be
    // above zero. The exact mix is left open.
    const uint32_t seam = big.Pixel(3, 0); // between red and blue
    EXPECT_GT(seam >> 24, 0u);
    EXPECT_GT((seam >> 8) & 0xFF, 0u);
}

TEST(TextureScaler, TexturesAreResizedInPlaceOrCopied) {
    engine::Texture2D tex(Quadrants());
    auto copy = TextureScaler::scaled(&tex, 16, 8, engine::FilterMode::Point);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->image().width, 16);
    EXPECT_EQ(tex.image().width, 4);
    TextureScaler::scale(tex, 2, 3, engine::FilterMode::Bilinear);
    EXPECT_EQ(tex.image().width, 2);
    EXPECT_EQ(tex.image().height, 3);
}

TEST(TextureScaler, BadSizesAndMissingSourcesAreRefused) {
    engine::LogCapture log;
    engine::Texture2D tex(Quadrants());
    EXPECT_EQ(TextureScaler::scaled(&tex, 0, 5, engine::FilterMode::Point), nullptr);
    EXPECT_EQ(TextureScaler::scaled(nullptr, 5, 5, engine::FilterMode::Point), nullptr);
    // scale returns nothing, so the refusal shows only in the unchanged width and the log.
    TextureScaler::scale(tex, -1, 4, engine::FilterMode::Point);
    EXPECT_EQ(tex.image().width, 4);
    EXPECT_TRUE(log.Contains("Texture scaler"));
}

} // namespace
