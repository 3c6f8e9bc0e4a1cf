// Heap allocations per frame of the idle main screen and of every game at 1280x720 headless, drawn as
// the window draws them (only where the frame changed). Each game is opened from the main screen and
// stepped past its entrance in large steps, then counted over a few hundred frames with no input (the
// steady state: allocs_per_frame, bytes_per_frame, and steady_allocs, the median frame's count, which
// leaves out what a now-and-then spawn allocates) and while a finger holds and drags in slow loops over
// the middle of the screen (drag_ columns; what a touch itself starts may allocate).
// TINYVALE_ALLOC_STACKS=1 prints, per row, the call stacks that allocate most in the counted frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/src/Program.h"
#include "bench/common/BenchApp.h"
#include "bench/common/CountingAllocator.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"

namespace {

using namespace bench;

constexpr float kEntranceStep = 0.1f;
constexpr int kWarmFrames = 60, kCountedFrames = 300;

// A finger circling slowly around the middle of the screen, `frame` frames after it went down (pixels).
engine::Vec2 HoldingFinger(int frame) {
    const float a = static_cast<float>(frame) * kStep * 1.5f;
    return {kWidth * (0.5f + 0.12f * std::cos(a)), kHeight * (0.5f + 0.15f * std::sin(a))};
}

struct Counted {
    double allocs = 0, bytes = 0, median = 0;
};

// `frames` frames counted one by one; `finger` (when >= 0) moves the held finger before each.
Counted CountFrames(engine::Engine& engine, int frames, int finger, const std::string& heading) {
    std::vector<long long> perFrame;
    perFrame.reserve(static_cast<size_t>(frames));
    HeapCounts total;
    WatchAllocations(true);
    for (int i = 0; i < frames; ++i) {
        if (finger >= 0) engine::Input::InjectPointer(0, engine::TouchPhase::Moved, HoldingFinger(finger + i));
        HeapCounts before = HeapNow();
        engine.Step(kStep);
        HeapCounts d = HeapNow() - before;
        total.allocations += d.allocations;
        total.bytes += d.bytes;
        perFrame.push_back(d.allocations);
    }
    WatchAllocations(false);
    if (KeepingAllocationStacks()) PrintAllocationStacks(stderr, 8, heading.c_str());
    std::nth_element(perFrame.begin(), perFrame.begin() + frames / 2, perFrame.end());
    return {static_cast<double>(total.allocations) / frames, static_cast<double>(total.bytes) / frames,
            static_cast<double>(perFrame[static_cast<size_t>(frames / 2)])};
}

// `game` empty: the main screen itself.
void AllocFrames(benchmark::State& state, const std::string& game) {
    SetUpProcess();
    for (auto _ : state) {
        AppRun app;
        for (int i = 0; i < 200 && engine::SceneManager::GetActiveScene().buildIndex != kMainScreen; ++i)
            app.engine.Step(kEntranceStep);
        app.engine.RunFor(2.f, kEntranceStep);
        if (!game.empty()) {
            tinyvale::program::OpenGame(app.engine, game);
            app.engine.RunFor(4.f, kEntranceStep); // the transition, the game's own intro and first uploads
            if (engine::SceneManager::GetActiveScene().buildIndex != kGameScreen) {
                state.SkipWithError("the game screen did not open");
                return;
            }
        }
        engine::RenderSystem* rs = engine::RenderSystem::Current();
        if (rs) rs->SetSkipUnchangedFrames(true);
        // Frames at the real rate until buffers and pools have grown to what the screen needs.
        app.engine.RunFrames(kWarmFrames, kStep);
        const std::string row = game.empty() ? "MainScreen" : game;
        Counted idle = CountFrames(app.engine, kCountedFrames, -1, row + " (no input)");
        engine::Input::InjectPointer(0, engine::TouchPhase::Began, HoldingFinger(0));
        app.engine.RunFrames(1, kStep);
        for (int i = 1; i < kWarmFrames; ++i) {
            engine::Input::InjectPointer(0, engine::TouchPhase::Moved, HoldingFinger(i));
            app.engine.Step(kStep);
        }
        Counted drag = CountFrames(app.engine, kCountedFrames, kWarmFrames, row + " (finger dragging)");
        engine::Input::InjectPointer(0, engine::TouchPhase::Ended, HoldingFinger(kWarmFrames + kCountedFrames));
        app.engine.Step(kStep);
        state.counters["allocs_per_frame"] = idle.allocs;
        state.counters["bytes_per_frame"] = idle.bytes;
        state.counters["steady_allocs"] = idle.median;
        state.counters["drag_allocs_per_frame"] = drag.allocs;
        state.counters["drag_bytes_per_frame"] = drag.bytes;
        state.counters["drag_steady_allocs"] = drag.median;
    }
}

void RegisterAll() {
    benchmark::RegisterBenchmark("Alloc/MainScreen", [](benchmark::State& s) { AllocFrames(s, ""); })
        ->Iterations(1)->Unit(benchmark::kSecond);
    for (const auto& game : BuiltGames())
        benchmark::RegisterBenchmark(("Alloc/" + game).c_str(), [game](benchmark::State& s) { AllocFrames(s, game); })
            ->Iterations(1)->Unit(benchmark::kSecond);
}

} // namespace

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv, RegisterAll); }
