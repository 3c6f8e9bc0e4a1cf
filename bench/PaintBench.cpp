#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "RyxBase/TraceCurve/TraceBrushRenderer.h"
#include "engine/core/Engine.h"
#include "engine/paint/PaintCanvas.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

using namespace engine;

// One frame of a finger stroke on a 1024 x 1024 picture clipped by a mask: a 60 px stretch of
// dabs with a round brush of the given radius, then the changed region copied out for the texture.
static void BM_PaintStrokeFrame(benchmark::State& state) {
    PaintCanvas canvas;
    Image mask(1024, 1024, 0xFFFFFFFF);
    canvas.Init(Image(1024, 1024, 0xFFFFFFFF), mask);
    PaintStamp brush;
    brush.radius = static_cast<float>(state.range(0));
    brush.color = Color(0.9f, 0.3f, 0.2f, 1);
    float x = 100;
    for (auto _ : state) {
        canvas.StampLine({x, 512}, {x + 60, 530}, brush);
        x = x > 900 ? 100 : x + 60;
        PixelRect d = canvas.TakeDirty();
        benchmark::DoNotOptimize(d);
    }
}
BENCHMARK(BM_PaintStrokeFrame)->Arg(8)->Arg(32)->Arg(64);

// A bucket fill's largest stamps: the whole 512 x 512 part covered by one round dab.
static void BM_PaintFullPartStamp(benchmark::State& state) {
    PaintCanvas canvas;
    canvas.Init(Image(512, 512, 0xFFFFFFFF), Image(512, 512, 0xFFFFFFFF));
    PaintStamp brush;
    brush.center = {256, 256};
    brush.radius = 370;
    for (auto _ : state) {
        canvas.Stamp(brush);
        benchmark::DoNotOptimize(canvas.TakeDirty());
    }
}
BENCHMARK(BM_PaintFullPartStamp);

// One trace drag step: 256 path points queued as one batch into a 1024 x 1024 mask with a 64 px brush.
static void BM_TraceMaskBatch(benchmark::State& state) {
    Engine engine;
    auto brush = Material::Create();
    Image shape(64, 64, 0xFFFFFFFF);
    brush->mainTexture = Texture2D::FromImage(shape);
    TraceCurve::TraceBrushRenderer renderer;
    renderer.Init(static_cast<int>(state.range(0)), brush);
    renderer.SetImage({1024, 1024});
    renderer.SetBrushScale({0.5f, 0.5f});
    renderer.SetTexture(std::make_shared<Texture2D>(1024 / static_cast<int>(state.range(0)), 1024 / static_cast<int>(state.range(0))));
    std::vector<Vec2> points;
    for (int i = 0; i < 256; ++i) points.push_back({100 + i * 3.f, 512 + 200 * std::sin(i * 0.05f)});
    for (auto _ : state) {
        renderer.DrawLines(points);
        benchmark::DoNotOptimize(renderer.lastStampCount());
    }
}
BENCHMARK(BM_TraceMaskBatch)->Arg(1)->Arg(2)->Arg(4);
