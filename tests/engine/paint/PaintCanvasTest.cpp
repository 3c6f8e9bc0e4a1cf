#include <gtest/gtest.h>

#include "engine/paint/PaintCanvas.h"
#include "engine/paint/PaintHistory.h"

using namespace engine;

namespace {

// A white 40 x 40 picture whose mask is the left half only.
PaintCanvas HalfMasked() {
    Image picture(40, 40, 0xFFFFFFFF);
    Image mask(40, 40, 0x00000000);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 20; ++x) mask.SetPixel(x, y, 0xFFFFFFFF);
    PaintCanvas c;
    c.Init(picture, mask);
    return c;
}

int CountNear(const PaintCanvas& c, uint32_t rgba) {
    int n = 0;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) n += c.PixelAt(x, y) == rgba;
    return n;
}

PaintStamp Red(float radius) {
    PaintStamp s;
    s.radius = radius;
    s.color = Color(1, 0, 0, 1);
    return s;
}

} // namespace

TEST(PaintCanvas, PaintNeverLeavesTheMask) {
    PaintCanvas c = HalfMasked();
    c.StampLine({0, 20}, {40, 20}, Red(6));
    c.Fill(Color(0, 0, 1, 1));
    c.Stamp(Red(100));
    for (int y = 0; y < 40; ++y)
        for (int x = 20; x < 40; ++x) ASSERT_EQ(c.PixelAt(x, y), 0xFFFFFFFFu) << x << "," << y;
    // Inside the mask a big stamp covers everything.
    EXPECT_EQ(CountNear(c, 0xFF0000FF), 20 * 40);
}

TEST(PaintCanvas, MaskAlphaScalesThePaint) {
    Image mask(4, 4, 0xFFFFFF80);
    PaintCanvas c;
    c.Init(Image(4, 4, 0xFFFFFFFF), mask);
    PaintStamp s = Red(10);
    s.center = {2, 2};
    c.Stamp(s);
    uint32_t p = c.PixelAt(1, 1);
    EXPECT_EQ(p >> 24, 0xFFu);                      // red stays full
    EXPECT_NEAR(static_cast<int>((p >> 16) & 255), 127, 2); // green half way from white
}

TEST(PaintCanvas, StrokeHasNoGapsAndMarksItsArea) {
    PaintCanvas c;
    c.Init(Image(200, 50, 0xFFFFFFFF));
    c.TakeDirty();
    PaintStamp s = Red(2);
    s.center = {10, 25};
    c.Stamp(s);
    int n = c.StampLine({10, 25}, {190, 25}, s);
    EXPECT_GE(n, 180); // at least a dab per pixel for a small brush
    for (int x = 10; x <= 190; ++x) ASSERT_EQ(c.PixelAt(x, 25), 0xFF0000FFu) << x;
    EXPECT_EQ(c.PixelAt(100, 35), 0xFFFFFFFFu);
    PixelRect d = c.TakeDirty();
    EXPECT_LE(d.x0, 8);
    EXPECT_GE(d.x1, 192);
    EXPECT_LE(d.y0, 23);
    EXPECT_GE(d.y1, 27);
    EXPECT_LE(d.y1 - d.y0, 8);
    EXPECT_TRUE(c.TakeDirty().Empty());
}

TEST(PaintCanvas, ShapedBrushUsesItsAlpha) {
    // A brush whose left half is transparent paints only the right half of its square.
    Image shape(8, 8, 0xFFFFFF00);
    for (int y = 0; y < 8; ++y)
        for (int x = 4; x < 8; ++x) shape.SetPixel(x, y, 0xFFFFFFFF);
    PaintCanvas c;
    c.Init(Image(40, 40, 0xFFFFFFFF));
    PaintStamp s = Red(10);
    s.center = {20, 20};
    s.shape = &shape;
    c.Stamp(s);
    EXPECT_EQ(c.PixelAt(15, 20), 0xFFFFFFFFu);
    EXPECT_EQ(c.PixelAt(25, 20), 0xFF0000FFu);
    EXPECT_EQ(c.PixelAt(25, 5), 0xFFFFFFFFu); // outside the square
}

TEST(PaintCanvas, ModesAndEraser) {
    PaintCanvas c;
    c.Init(Image(10, 10, 0x202020FF));
    // Additive paints straight over the picture, like the default mode.
    PaintStamp add;
    add.radius = 20;
    add.color = Color(0.5f, 0, 0, 1);
    add.mode = PaintMode::Additive;
    c.Stamp(add);
    EXPECT_EQ(c.PixelAt(5, 5), 0x800000FFu);
    PaintStamp erase = add;
    erase.erase = StampErase::ToOriginal;
    c.Stamp(erase);
    EXPECT_EQ(c.PixelAt(5, 5), 0x202020FFu);
    c.Fill(Color(0, 1, 0, 1));
    EXPECT_EQ(c.PixelAt(0, 0), 0x00FF00FFu);
    c.Restore();
    EXPECT_EQ(c.PixelAt(0, 0), 0x202020FFu);
}

TEST(PaintCanvas, TransparentEraserTakesAlphaOnlyUnderTheBrush) {
    PaintCanvas c;
    c.Init(Image(40, 40, 0xF0F0F0FF));
    PaintStamp s;
    s.center = {10, 20};
    s.radius = 5;
    s.erase = StampErase::ToTransparent;
    c.Stamp(s);
    struct Case {
        int x, y;
        uint32_t rgba;
    };
    for (Case k : {Case{10, 20, 0xF0F0F000u}, Case{7, 18, 0xF0F0F000u}, Case{10, 26, 0xF0F0F0FFu},
                   Case{20, 20, 0xF0F0F0FFu}, Case{0, 0, 0xF0F0F0FFu}})
        EXPECT_EQ(c.PixelAt(k.x, k.y), k.rgba) << k.x << "," << k.y;
    // Half-strength mask: half the alpha goes.
    Image mask(40, 40, 0xFFFFFF80);
    PaintCanvas h;
    h.Init(Image(40, 40, 0xF0F0F0FF), mask);
    s.radius = 30;
    h.Stamp(s);
    EXPECT_NEAR(static_cast<int>(h.PixelAt(20, 20) & 0xFF), 127, 1);
    // Painting over an erased spot brings colour back.
    PaintStamp red = Red(5);
    red.center = {10, 20};
    c.Stamp(red);
    EXPECT_EQ(c.PixelAt(10, 20), 0xFF0000FFu);
}

TEST(PaintCanvas, PatternStampCopiesTheTiledPatternTintedByTheColour) {
    // A 4 x 2 pattern of distinct texels (texture-space rows: y 0 at the bottom).
    Image pattern(4, 2);
    const uint32_t texel[2][4] = {{0xFF0000FF, 0x00FF00FF, 0x0000FFFF, 0xFFFF00FF},
                                  {0x00FFFFFF, 0xFF00FFFF, 0x808080FF, 0xFFFFFFFF}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) pattern.SetPixel(x, 1 - y, texel[y][x]);
    PaintCanvas c;
    c.Init(Image(32, 32, 0xFFFFFFFF));
    PaintStamp s;
    s.color = Color::White();
    s.pattern = &pattern;
    s.center = {16, 16};
    s.radius = 12;
    c.StampLine({10, 16}, {22, 16}, s);
    for (int y = 12; y <= 20; ++y)
        for (int x = 8; x <= 24; ++x) ASSERT_EQ(c.PixelAt(x, y), texel[y % 2][x % 4]) << x << "," << y;
    EXPECT_EQ(c.PixelAt(0, 0), 0xFFFFFFFFu); // outside the brush
    // Scale 2 shows the pattern at half size; a grey brush tints it.
    PaintCanvas t;
    t.Init(Image(8, 8, 0x000000FF));
    s.patternScale = {2, 2};
    s.color = Color(0.5f, 0.5f, 0.5f, 1);
    s.center = {4, 4};
    s.radius = 10;
    t.Stamp(s);
    // Every other texel along a row: pixel (1, 0) takes texel (2, 0), pixel (2, 3) texel (0, 0).
    EXPECT_EQ(t.PixelAt(1, 0), 0x000080FFu);
    EXPECT_EQ(t.PixelAt(2, 3), 0x800000FFu);
}

TEST(PaintCanvas, RoundBrushIsRound) {
    Image b = MakeRoundBrush(16);
    EXPECT_EQ(b.At(8, 8)[3], 255);
    EXPECT_EQ(b.At(0, 0)[3], 0);
    EXPECT_EQ(b.At(15, 15)[3], 0);
}

TEST(PaintHistory, RecordsOnlyWhileEnabledAndRedoesWhatWasUndone) {
    PaintHistory h(3);
    h.Reset(Image(1, 1, 0x000000FF));
    h.Record(Image(1, 1, 0x010000FF));
    h.SetEnabled(false);
    h.Record(Image(1, 1, 0x020000FF)); // a growing fill's inner step
    h.SetEnabled(true);
    h.Record(Image(1, 1, 0x030000FF));
    EXPECT_EQ(h.steps(), 2);
    ASSERT_NE(h.Undo(), nullptr);
    EXPECT_EQ(h.Undo()->Pixel(0, 0), 0x000000FFu);
    EXPECT_FALSE(h.CanUndo());
    EXPECT_EQ(h.Redo()->Pixel(0, 0), 0x010000FFu);
    // A new step drops the redo branch.
    h.Record(Image(1, 1, 0x040000FF));
    EXPECT_FALSE(h.CanRedo());
    // Capacity: the oldest pictures drop out.
    for (int i = 0; i < 5; ++i) h.Record(Image(1, 1, 0x050000FF + (static_cast<uint32_t>(i) << 8)));
    EXPECT_EQ(h.steps(), 3);
}
