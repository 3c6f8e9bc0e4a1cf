#include "engine/assets/ArtPainter.h"
#include "engine/assets/SpriteArt.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace engine;

namespace {
// Share of pixels with any coverage: a recipe that draws nothing, or floods its box, is broken.
double Coverage(const Image& img) {
    size_t on = 0;
    for (size_t i = 3; i < img.pixels.size(); i += 4) on += img.pixels[i] > 8;
    return double(on) / (img.pixels.size() / 4);
}
} // namespace

// Every registered recipe draws something inside its box without a warning. With ART_SHEET set, the
// whole set is also written to that path as one contact sheet for a person to look at.
TEST(ArtSheet, EveryRecipeDrawsAndTheSheetCanBeWritten) {
    LogCapture log;
    std::vector<std::string> names = SpriteArt::Names();
    ASSERT_FALSE(names.empty());
    names.push_back("emoji:\xF0\x9F\x90\xB6");
    names.push_back("text:Hello!");
    const int cell = 160, cols = 8;
    int rows = int((names.size() + cols - 1) / cols);
    ArtPainter sheet(cols * cell, rows * (cell + 22));
    sheet.Clear(PaintColor::Hex(0xCFEFFFFF));
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        auto img = SpriteArt::Render(names[i], 128);
        ASSERT_TRUE(img);
        EXPECT_EQ(img->height, 128);
        double cov = Coverage(*img);
        EXPECT_GT(cov, 0.02);
        // A whole-view background and a jigsaw's picture fill their box on purpose.
        bool fillsBox = names[i] == "ParallaxTile_Countryside" || names[i].rfind("PuzzlePicture_", 0) == 0;
        if (!fillsBox) EXPECT_LT(cov, 0.999);
        float x = float(i % cols) * cell, y = float(i / cols) * (cell + 22);
        float scale = std::min(1.0f, float(cell - 16) / img->width);
        float w = img->width * scale, h = img->height * scale;
        sheet.DrawImage(*img, x + (cell - w) / 2, y + (cell - h) / 2, w, h);
        sheet.DrawText(names[i], x + cell / 2.0f, y + cell + 6, 13, PaintColor::Hex(0x334455FF));
    }
    EXPECT_FALSE(log.Contains("placeholder")) << "a starter recipe fell back to the placeholder";
    if (const char* path = std::getenv("ART_SHEET")) {
        EXPECT_TRUE(SavePngFile(path, sheet.ToImage()));
    }
}
