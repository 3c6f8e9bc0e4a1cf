/*
 * Times four asset jobs separately: drawing a sprite recipe, rendering an emoji, rendering
 * outlined text and packing images. Inputs are built before each timed loop, and DoNotOptimize
 * keeps the compiler from dropping the unused results.
 */
#include "engine/assets/AtlasPacker.h"
#include "engine/assets/EmojiRenderer.h"
#include "engine/assets/SpriteArt.h"
#include "engine/assets/TextRasterizer.h"

#include <benchmark/benchmark.h>

using namespace engine;

// Drawing a recipe from scratch, as a level load does for each sprite and size.
static void BM_DrawBalloonRecipe(benchmark::State& state) {
    SpriteRecipe recipe = SpriteArt::Recipe("Balloon_Red");
    for (auto _ : state) benchmark::DoNotOptimize(DrawRecipe(recipe, int(state.range(0))));
}
BENCHMARK(BM_DrawBalloonRecipe)->Arg(128)->Arg(512);

static void BM_RenderEmoji(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(EmojiRenderer::Shared().Render("\xF0\x9F\x90\xB6", int(state.range(0))));
}
BENCHMARK(BM_RenderEmoji)->Arg(64)->Arg(256);

static void BM_RenderOutlinedText(benchmark::State& state) {
    TextStyle style;
    style.pixelSize = 48;
    style.outlineWidth = 3;
    for (auto _ : state) benchmark::DoNotOptimize(TextRasterizer::Shared().Render("Pop all the balloons!", style));
}
BENCHMARK(BM_RenderOutlinedText);

static void BM_PackImages(benchmark::State& state) {
    std::vector<Image> images;
    // Sides run from 16 to 105 and are the same on every run: i = 1 gives 53 x 69, i = 2 gives 90
    // x 32.
    for (int i = 0; i < state.range(0); ++i) images.emplace_back(16 + (i * 37) % 90, 16 + (i * 53) % 90, 0xFFFFFFFF);
    std::vector<const Image*> ptrs;
    // Taken only once the vector is full, since growth would move the images and leave earlier
    // pointers dangling.
    for (const auto& img : images) ptrs.push_back(&img);
    for (auto _ : state) benchmark::DoNotOptimize(PackImages(ptrs, 4096, 2));
}
BENCHMARK(BM_PackImages)->Arg(50)->Arg(300);
