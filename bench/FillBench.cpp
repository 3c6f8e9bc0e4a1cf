// What covering the 1280x720 screen once costs the software rasteriser: the clear alone, then one picture
// over the whole screen, opaque (drawn with blending off) or with a transparent pixel (blended), from a
// texture smaller, as large as, or larger than the screen, in white (the shader leaves the vertex
// colour out) or tinted. CPU time is the whole process's (the rasteriser's threads too), per frame.
#include <benchmark/benchmark.h>

#include <ctime>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WindowLoop.h"

using namespace engine;

namespace {
double ProcessCpu() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A sky-like gradient with specks, `w` x `h`; one corner pixel see-through when `hole`.
std::shared_ptr<Texture2D> Picture(int w, int h, bool hole) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = img.At(x, y);
            bool speck = (x * 7 + y * 13) % 97 == 0;
            p[0] = speck ? 255 : static_cast<uint8_t>(20 + 40 * y / h);
            p[1] = speck ? 255 : static_cast<uint8_t>(30 + 50 * y / h);
            p[2] = speck ? 255 : static_cast<uint8_t>(90 + 100 * y / h);
            p[3] = 255;
        }
    if (hole) img.At(0, 0)[3] = 0;
    return Texture2D::FromImage(std::move(img));
}

// Arguments: texture width (its height keeps the screen's shape; 0 draws nothing over the clear),
// whether it has a see-through pixel, and whether it is tinted (a colour other than white, still opaque).
void BM_FullScreenFill(benchmark::State& state) {
    Engine engine;
    OpenHeadless(1280, 720);
    auto* cam = GameObject::Create("camera")->AddComponent<Camera>();
    cam->transform()->SetPosition({0, 0, -10});
    const int w = static_cast<int>(state.range(0));
    if (w > 0) {
        const int h = w * 9 / 16;
        auto* go = GameObject::Create("backdrop");
        auto* r = go->AddComponent<SpriteRenderer>();
        r->sprite = Sprite::FromTexture(Picture(w, h, state.range(1) != 0), 100.f);
        if (state.range(2) != 0) r->color = Color(0.9f, 0.95f, 1.f, 1.f);
        // Scaled to the view's height (2 x orthographic size), so it covers the screen exactly.
        float s = cam->orthographicSize * 2 / (static_cast<float>(h) / 100.f);
        go->transform()->SetLocalScale({s, s, 1});
    }
    engine.Step(1.f / 60.f); // uploads
    glFinish();
    double cpu = 0;
    for (auto _ : state) {
        double start = ProcessCpu();
        engine.Step(1.f / 60.f);
        glFinish();
        cpu += ProcessCpu() - start;
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu * 1e3, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FullScreenFill)
    ->ArgNames({"texture_w", "blended", "tinted"})
    ->Args({0, 0, 0})
    ->Args({320, 0, 0})
    ->Args({1280, 0, 0})
    ->Args({1280, 0, 1})
    ->Args({1280, 1, 0})
    ->Args({2560, 0, 0})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
} // namespace
