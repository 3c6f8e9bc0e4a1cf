// 20 looping particle systems of 200 live particles each, simulated and drawn headless at 1280x720.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/WindowLoop.h"

using namespace engine;

namespace {
// Lays the systems out in rows of five and gives them one shared set of settings. A camera is
// created only when `draw` is true, and that is the one difference between the drawing rows and
// the update-only row.
void Setup(int systems, bool draw) {
    OpenHeadless(1280, 720);
    if (draw) GameObject::Create("camera")->AddComponent<Camera>()->transform()->SetPosition({0, 0, -10});
    for (int i = 0; i < systems; ++i) {
        auto* go = GameObject::Create("fountain");
        // Column is `i % 5`, row is the integer quotient `i / 5`: system 7 sits in column 2, row
        // 1, at x = 0, y = -1.4. Twenty systems span x from -9 to 9 and y from -4 to 3.8.
        go->transform()->SetPosition({-9.f + static_cast<float>(i % 5) * 4.5f, -4.f + static_cast<float>(i / 5) * 2.6f, 0});
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main.startLifetime = 2.f;
        ps->main.startSpeed = MinMaxCurve(1.f, 3.f);
        ps->main.startSize = MinMaxCurve(0.1f, 0.3f);
        ps->main.startRotation = MinMaxCurve(0.f, 360.f);
        ps->main.startColor = MinMaxGradient(Color(1, 0.3f, 0.3f, 1), Color(0.3f, 0.6f, 1, 1));
        ps->main.gravityModifier = 0.3f;
        // At 150 births a second and lives of 2 s the count would settle near 300, so it is this
        // cap that holds it.
        ps->main.maxParticles = 200;
        ps->main.prewarm = true;
        ps->emission.rateOverTime = 150.f; // more than the cap allows, so the count stays at 200
        ps->colorOverLifetime.enabled = true;
        ps->colorOverLifetime.color = Gradient::TwoColors(Color(1, 1, 1, 1), Color(1, 1, 1, 0));
        ps->sizeOverLifetime.enabled = true;
        ps->sizeOverLifetime.size = MinMaxCurve(1.f, AnimationCurve::Linear({{0.f, 1.f}, {1.f, 0.4f}}));
        ps->rotationOverLifetime.enabled = true;
        ps->rotationOverLifetime.z = MinMaxCurve(-180.f, 180.f);
        ps->GetComponent<ParticleSystemRenderer>()->SetSprite("Circle", 32);
    }
}

// The engine is built before Setup makes objects on it. With `systems` at 0 the same path runs
// without any particles.
void BM_Particles(benchmark::State& state, bool draw, int systems = 20) {
    Engine engine;
    Setup(systems, draw);
    for (int i = 0; i < 10; ++i) engine.Step(1.f / 60.f); // uploads, full systems
    // Waits for the warm-up's GL work, which would otherwise be charged to the first timed frame.
    glFinish();
    for (auto _ : state) {
        engine.Step(1.f / 60.f);
        // GL calls may return before their work is done; finishing here puts the rasterising
        // inside the iteration that asked for it.
        glFinish();
    }
    // Read once after the loop, so these are plain counts, not sums or averages over the
    // iterations.
    if (draw) {
        const RenderStats& stats = RenderSystem::Current()->frameStats();
        state.counters["drawCalls"] = stats.drawCalls;
        state.counters["triangles"] = stats.triangles;
    }
}

void BM_20SystemsOf200UpdateAndDraw(benchmark::State& state) { BM_Particles(state, true); }
void BM_20SystemsOf200UpdateOnly(benchmark::State& state) { BM_Particles(state, false); }
// The same frame with no particles: the clear and the frame's fixed costs.
void BM_EmptyFrame(benchmark::State& state) { BM_Particles(state, true, 0); }
// The baseline: taking this row from the update-and-draw row leaves roughly what the particles
// cost.
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_20SystemsOf200UpdateAndDraw)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_20SystemsOf200UpdateOnly)->Unit(benchmark::kMillisecond)->MinTime(1.0);
} // namespace
