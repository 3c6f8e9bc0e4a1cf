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
    PaintStamp add;
    add.radius = 20;
    add.color = Color(0.5f, 0, 0, 1);
    add.mode = PaintMode::Additive;
    c.Stamp(add);
    EXPECT_EQ(c.PixelAt(5, 5), 0xA02020FFu);
    PaintStamp erase = add;
    erase.erase = true;
    c.Stamp(erase);
    EXPECT_EQ(c.PixelAt(5, 5), 0x202020FFu);
    c.Fill(Color(0, 1, 0, 1));
    EXPECT_EQ(c.PixelAt(0, 0), 0x00FF00FFu);
    c.Restore();
    EXPECT_EQ(c.PixelAt(0, 0), 0x202020FFu);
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
