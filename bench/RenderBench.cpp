// 5,000 sprites of 20 textures with random layers and tints, drawn headless at 1280x720.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WindowLoop.h"

using namespace engine;

namespace {
// A soft round blob, a different colour per texture; at 100 px a unit and the reference camera a texture
// pixel is 0.625 screen pixels.
std::shared_ptr<Sprite> MakeSprite(int i, int n) {
    Image img(n, n);
    uint8_t r = static_cast<uint8_t>(60 + 9 * i), g = static_cast<uint8_t>(200 - 7 * i), b = static_cast<uint8_t>(40 + 11 * i);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float dx = x - n / 2 + 0.5f, dy = y - n / 2 + 0.5f;
            float d = std::sqrt(dx * dx + dy * dy) / (n / 2);
            float a = d < 0.9f ? 1.f : d < 1.f ? (1.f - d) * 10.f : 0.f;
            uint8_t* p = img.At(x, y);
            p[0] = r, p[1] = g, p[2] = b, p[3] = static_cast<uint8_t>(a * 255);
        }
    return Sprite::FromTexture(Texture2D::FromImage(std::move(img)), 100.f);
}

void BM_Draw5000Sprites(benchmark::State& state) {
    Engine engine;
    OpenHeadless(1280, 720);
    auto* cam = GameObject::Create("camera")->AddComponent<Camera>();
    cam->transform()->SetPosition({0, 0, -10});
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (int i = 0; i < 20; ++i) sprites.push_back(MakeSprite(i, static_cast<int>(state.range(0))));
    const char* layers[] = {"Default", "Background", "Midground", "Foreground", "Selection", "UI", "Overlay"};
    for (int i = 0; i < 5000; ++i) {
        auto* go = GameObject::Create("s");
        go->transform()->SetPosition({Random::Range(-10.f, 10.f), Random::Range(-5.5f, 5.5f), 0});
        auto* r = go->AddComponent<SpriteRenderer>();
        r->sprite = sprites[static_cast<size_t>(Random::Range(0, 20))];
        r->SetSortingLayerName(layers[Random::Range(0, 7)]);
        r->color = Color(Random::Range(0.5f, 1.f), Random::Range(0.5f, 1.f), Random::Range(0.5f, 1.f), Random::Range(0.6f, 1.f));
    }
    engine.Step(1.f / 60.f); // uploads
    glFinish();
    for (auto _ : state) {
        engine.Step(1.f / 60.f);
        glFinish();
    }
    const RenderStats& stats = RenderSystem::Current()->frameStats();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["quads"] = stats.quads;
}
// 48 px textures cover the screen about five times over (fill-bound in the software rasteriser);
// 16 px ones show the cost of sorting, batching and submitting.
BENCHMARK(BM_Draw5000Sprites)->Arg(48)->Arg(16)->Unit(benchmark::kMillisecond)->MinTime(2.0);
} // namespace
