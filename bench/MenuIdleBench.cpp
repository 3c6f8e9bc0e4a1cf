// The main menu left alone, as the window draws it: frames compared with the last one, unchanged ones
// not drawn, changed ones drawn inside the box of what changed. Per frame: CPU of the whole process
// (the rasteriser's threads too), the update and the drawing apart, the share of frames that changed
// and the mean area redrawn. The menu's own animation sets the figures; `tools/bench-window` measures
// the same menu in a real window.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>

#include "bench/common/BenchApp.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/assets/Image.h"
#include "engine/render/GL.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderSystem.h"

namespace {

using Clock = std::chrono::steady_clock;
using bench::kHeight;
using bench::kStep;
using bench::kWidth;

double CpuNow() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Marks the moments around the render system; the drawing ends when the rasteriser is done.
struct RenderMark : engine::EngineSystem {
    bool after;
    Clock::time_point* mark;
    RenderMark(bool isAfter, Clock::time_point* m) : after(isAfter), mark(m) {}
    void Render() override {
        if (after) glFinish();
        *mark = Clock::now();
    }
};

void MenuIdleFrame(benchmark::State& state) {
    bench::SetUpProcess();
    bench::AppRun app;
    engine::Engine& engine = app.engine;
    Clock::time_point renderStart, renderEnd;
    engine.AddSystem(std::make_shared<RenderMark>(false, &renderStart), engine::RenderSystem::kOrder - 1);
    engine.AddSystem(std::make_shared<RenderMark>(true, &renderEnd), engine::RenderSystem::kOrder + 1);
    const int mainScreen = bench::kMainScreen;
    for (int i = 0; i < 600 && engine::SceneManager::GetActiveScene().buildIndex != mainScreen; ++i) engine.Step(kStep);
    if (engine::SceneManager::GetActiveScene().buildIndex != mainScreen) {
        state.SkipWithError("the main screen did not open");
        return;
    }
    engine::RenderSystem* render = engine::RenderSystem::Get();
    render->SetSkipUnchangedFrames(true);
    engine.RunFor(3.f, kStep); // the menu's entrance is over
    double cpu = 0, update = 0, draw = 0, changed = 0, area = 0, fromKept = 0;
    const uint64_t madeBefore = render->keptLayers().made;
    for (auto _ : state) {
        const double cpuStart = CpuNow();
        const auto start = Clock::now();
        engine.Step(kStep);
        const auto end = Clock::now();
        cpu += CpuNow() - cpuStart;
        const double drawn = std::chrono::duration<double>(renderEnd - renderStart).count();
        draw += drawn;
        update += std::chrono::duration<double>(end - start).count() - drawn;
        if (render->frameChanged()) {
            changed += 1;
            const engine::ScreenRect box = render->redrawnRect();
            area += static_cast<double>(box.width) * box.height / (static_cast<double>(kWidth) * kHeight);
            fromKept += render->keptLayers().used;
        }
    }
    const engine::RenderSystem::KeptLayers kept = render->keptLayers();
    // A frame drawn where it changed must show what a whole redraw of the same moment shows. The whole
    // redraw starts the comparison afresh, so each checked frame comes 36 frames after the last: late
    // enough to be drawn from the still layers kept under the animation, 20 of them at as many phases.
    double differ = 0;
    for (int i = 0; i < 20; ++i) {
        for (int k = 0; k < 36; ++k) engine.Step(kStep);
        engine::Image parts, whole;
        engine::Renderer::CaptureScreen(parts);
        render->SetSkipUnchangedFrames(false);
        render->Render();
        engine::Renderer::CaptureScreen(whole);
        render->SetSkipUnchangedFrames(true);
        for (size_t p = 0; p < parts.pixels.size() && parts.pixels.size() == whole.pixels.size(); p += 4)
            differ += std::memcmp(&parts.pixels[p], &whole.pixels[p], 4) != 0;
        if (parts.pixels.size() != whole.pixels.size()) differ += 1;
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["update_ms"] = benchmark::Counter(update * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["render_ms"] = benchmark::Counter(draw * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["changed"] = benchmark::Counter(changed, benchmark::Counter::kAvgIterations);
    state.counters["area"] = benchmark::Counter(area, benchmark::Counter::kAvgIterations);
    // How many first commands the kept picture holds, the share of changed frames drawn from it, and
    // how often it was drawn again while measured.
    state.counters["kept_cmds"] = static_cast<double>(kept.commands);
    state.counters["from_kept"] = changed > 0 ? fromKept / changed : 0;
    state.counters["kept_made"] = static_cast<double>(kept.made - madeBefore);
    state.counters["diff_px"] = differ;
    if (differ != 0) state.SkipWithError("a frame drawn where it changed differs from a whole redraw");
}

} // namespace

// A whole number of the play button's wobble loops (70 frames each), so every phase counts alike.
BENCHMARK(MenuIdleFrame)->Iterations(700)->Unit(benchmark::kMillisecond);
