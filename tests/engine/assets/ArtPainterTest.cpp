/*
 * Draws small pictures in memory and checks single pixels of the result. Each test fills or draws
 * paths on an ArtPainter, turns it into an Image with ToImage and samples points chosen well
 * inside, well outside or right on an edge. Packed pixels read red, green, blue, alpha from the
 * high byte down, and At gives the same four as bytes 0 to 3. Colours are straight alpha in an
 * Image, while the two conversion helpers deal in premultiplied ARGB words.
 */
#include "engine/assets/ArtPainter.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace engine;

namespace {
// Compares channel by channel, because one step of red is 1 << 24 in the packed value and a
// tolerance on the whole word would mean nothing.
void ExpectNear(uint32_t actual, uint32_t expected, int tolerance) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        int a = int((actual >> shift) & 255), e = int((expected >> shift) & 255);
        EXPECT_LE(std::abs(a - e), tolerance) << std::hex << "got 0x" << actual << " want 0x" << expected;
    }
}
} // namespace

TEST(ArtPainter, CircleIsFilledInsideAndClearOutside) {
    ArtPainter p(64, 64);
    p.Fill(ArtPath::Circle(32, 32, 30), Paint::Solid(PaintColor::Hex(0xFF0000FF)));
    Image img = p.ToImage();
    EXPECT_EQ(img.Pixel(32, 32), 0xFF0000FFu);
    EXPECT_EQ(img.Pixel(0, 0), 0u);
    EXPECT_EQ(img.Pixel(63, 63), 0u);
    // The rim is anti-aliased: partly covered, colour still pure red.
    uint32_t rim = img.Pixel(32, 2);
    EXPECT_GT(rim & 255, 0u);
    // The circle tops out at y = 2 and drops only about 1/60 pixel across this column, so coverage
    // is just short of full and alpha must stay below 255.
    EXPECT_LT(rim & 255, 255u);
    EXPECT_EQ(rim >> 8, 0xFF0000u);
}

TEST(ArtPainter, HalfTransparentFillComesOutAsStraightAlpha) {
    ArtPainter p(8, 8);
    p.Fill(ArtPath::RoundedRect(0, 0, 8, 8, 0), Paint::Solid(PaintColor::Hex(0x3366CC80)));
    ExpectNear(p.ToImage().Pixel(4, 4), 0x3366CC80, 1);

    // Premultiplied by hand: alpha 0x80 and red 0x40 is straight red ~0x7F.
    uint32_t words[2] = {0x80402010u, 0x00000000u};
    // The stride is 8 bytes, two 4-byte pixels. Red is 0x40 * 255 / 0x80 = 127.5, green 0x20
    // becomes about 0x40 and blue 0x10 about 0x20. The second word has zero alpha, so there is
    // nothing to divide by and it must come out as plain zero.
    Image img = ImageFromPremultipliedArgb(reinterpret_cast<const uint8_t*>(words), 2, 1, 8);
    ExpectNear(img.Pixel(0, 0), 0x7F402080, 1);
    EXPECT_EQ(img.Pixel(1, 0), 0u);

    // And back again: straight to premultiplied keeps the colour within rounding.
    Image straight(1, 1, 0xFF804040);
    uint32_t out = 0;
    ImageToPremultipliedArgb(straight, reinterpret_cast<uint8_t*>(&out), 4);
    // Alpha 0x40 scales red 0xFF to 0x40, green 0x80 to 0x20 and blue 0x40 to 0x10, with alpha
    // moved to the top byte.
    EXPECT_EQ(out, 0x40402010u);
}

TEST(ArtPainter, GradientsRunBetweenTheirStops) {
    ArtPainter p(100, 10);
    ArtPath box = ArtPath::RoundedRect(0, 0, 100, 10, 0);
    p.Fill(box, Paint::Linear(0, 0, 100, 0, {{0, PaintColor::Hex(0xFF0000FF)}, {1, PaintColor::Hex(0x0000FFFF)}}));
    Image lin = p.ToImage();
    // Pixel centres sit half a pixel in, so column 2 is 2.5% along and red is still about 249.
    // Column 97 mirrors that for blue.
    EXPECT_GT(lin.At(2, 5)[0], 240);
    EXPECT_GT(lin.At(97, 5)[2], 240);
    EXPECT_NEAR(lin.At(50, 5)[0], 128, 8);

    ArtPainter q(100, 100);
    q.Fill(ArtPath::RoundedRect(0, 0, 100, 100, 0),
           Paint::Radial(50, 50, 50, {{0, PaintColor::Hex(0xFFFFFFFF)}, {1, PaintColor::Hex(0x000000FF)}}));
    Image rad = q.ToImage();
    EXPECT_GT(rad.At(50, 50)[1], 245);
    // Row 98 lies about 48.5 of the 50 units from the centre, which leaves roughly 3% of white,
    // near 8.
    EXPECT_LT(rad.At(50, 98)[1], 15);
}

TEST(ArtPainter, OutlineSitsOutsideAndShadowIsSoft) {
    ArtPainter p(100, 100);
    ShapeStyle s;
    s.fill = Paint::Solid(PaintColor::Hex(0x00FF00FF));
    s.outline = PaintColor::Hex(0x0000FFFF);
    s.outlineWidth = 4;
    s.shadow = {0, 10, 6, PaintColor::Hex(0x000000FF)};
    p.Draw(ArtPath::Circle(50, 40, 25), s);
    Image img = p.ToImage();
    EXPECT_EQ(img.Pixel(50, 40), 0x00FF00FFu);
    // The circle's top edge is at y = 15, so row 16 is just inside it and row 13 just outside.
    EXPECT_EQ(img.Pixel(50, 40 - 25 + 1) >> 8, 0x00FF00u);  // just inside: fill covers the inner half of the stroke
    EXPECT_EQ(img.Pixel(50, 40 - 27), 0x0000FFFFu);         // just outside: outline
    // Below the shape only the shadow shows, fading out with distance.
    uint8_t nearAlpha = img.At(50, 40 + 25 + 6)[3], farAlpha = img.At(50, 40 + 25 + 14)[3];
    EXPECT_GT(nearAlpha, 60);
    EXPECT_LT(farAlpha, nearAlpha);
    EXPECT_LT(img.At(50, 40 + 25 + 6)[0], 10);
    EXPECT_EQ(img.Pixel(2, 2), 0u);
}

// The 10 by 10 design space is stretched over the pixel size, so a rectangle 5 units wide always
// covers the left half. Sampling at one and three quarters of the width stays clear of the edge at
// any size.
TEST(ArtPainter, DesignUnitsScaleToThePixelSize) {
    auto draw = [](int px) {
        ArtPainter p(px, px, 10, 10);
        p.Fill(ArtPath::RoundedRect(0, 0, 5, 10, 0), Paint::Solid(PaintColor::Hex(0xFF0000FF)));
        return p.ToImage();
    };
    for (int px : {20, 64, 200}) {
        SCOPED_TRACE(px);
        Image img = draw(px);
        EXPECT_EQ(img.width, px);
        EXPECT_EQ(img.Pixel(px / 4, px / 2), 0xFF0000FFu);
        EXPECT_EQ(img.Pixel(px * 3 / 4, px / 2), 0u);
    }
    // Nonsense sizes are clamped with a log line, never a crash.
    LogCapture log;
    ArtPainter tiny(0, -5, 10, 10);
    EXPECT_EQ(tiny.ToImage().width, 1);
    ArtPainter huge(100000, 2, 10, 10);
    EXPECT_EQ(huge.PixelWidth(), 8192);
    EXPECT_TRUE(log.Contains("too large"));
}

TEST(ArtPainter, StarHeartAndPolygonsCoverTheirMiddles) {
    struct Case {
        const char* name;
        ArtPath path;
        int emptyX, emptyY;
    } cases[] = {
        {"star", ArtPath::Star(50, 50, 45, 5, 0.45f), 10, 90},
        {"heart", ArtPath::Heart(50, 50, 80), 50, 8},
        {"triangle", ArtPath::RegularPolygon(50, 55, 40, 3), 5, 5},
        {"polygon", ArtPath::Polygon({10, 10, 90, 10, 50, 90}), 10, 80},
        {"ellipse", ArtPath::Ellipse(50, 50, 45, 20), 50, 10},
    };
    // Every shape must cover (50, 50) and leave its own empty point clear. The polygon, for
    // instance, is only about 10 wide at y = 80, around x = 50, so (10, 80) is outside.
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        ArtPainter p(100, 100);
        p.Fill(c.path, Paint::Solid(PaintColor::Hex(0xFFFFFFFF)));
        Image img = p.ToImage();
        EXPECT_EQ(img.Pixel(50, 50), 0xFFFFFFFFu);
        EXPECT_EQ(img.Pixel(c.emptyX, c.emptyY), 0u);
    }
}

TEST(ArtPainter, ScaleImageKeepsColourAndTransparency) {
    Image src(40, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 20; ++x) src.SetPixel(x, y, 0x2080FFFF);
    Image half = ScaleImage(src, 20, 20);
    ASSERT_EQ(half.width, 20);
    ExpectNear(half.Pixel(4, 10), 0x2080FFFF, 2);
    EXPECT_EQ(half.Pixel(16, 10) & 255, 0u);
    // A transparent neighbour must not darken the colour at the edge (straight alpha done right).
    uint32_t edge = half.Pixel(10, 10);
    // Column 10 is the first one past the colour edge after halving. Very low alpha leaves too few
    // levels to recover a colour from, so it is skipped, and setting alpha to 255 limits the
    // comparison to colour.
    if ((edge & 255) > 20) ExpectNear(edge | 0xFF, 0x2080FFFF, 6);
    EXPECT_TRUE(ScaleImage(Image(), 10, 10).Empty());
}

TEST(ArtPainter, BalloonAndBubbleLookLikeThemselves) {
    ArtPainter p(100, 200, 100, 200);
    p.DrawBalloon(50, 60, 40, PaintColor::Hex(0xFF0000FF), 80);
    Image img = p.ToImage();
    const uint8_t* body = img.At(60, 75);
    EXPECT_EQ(body[3], 255);
    EXPECT_GT(body[0], 150);
    EXPECT_LT(body[1], 90);
    // The string hangs below the knot.
    bool stringFound = false;
    // Scans a 40 pixel span so that the test does not fix the exact column where the string runs.
    for (int x = 30; x < 70; ++x) stringFound |= img.At(x, 150)[3] > 100;
    EXPECT_TRUE(stringFound);

    ArtPainter q(100, 100);
    q.DrawBubble(50, 50, 45, PaintColor::Hex(0x66CCFFFF));
    Image bubble = q.ToImage();
    EXPECT_LT(bubble.At(55, 55)[3], 90);   // see-through middle
    EXPECT_GT(bubble.At(50, 5)[3], 100);   // visible rim
    EXPECT_EQ(bubble.Pixel(1, 1), 0u);
}
