#include <benchmark/benchmark.h>

#include "Tinyvale/Games/Balloons/RisingBalloons/BalloonFrequencyController.h"
#include "Tinyvale/Games/Balloons/RisingBalloons/BalloonSpawnner.h"
#include "Tinyvale/Games/Balloons/RisingBalloons/RisingBalloonsGame.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

// Rising balloons spawned many times faster than in play, so that well over 200 rise and wobble at
// once: one frame of game update (spawns, movement, wobble, tweens, timed removals).
static void RisingBalloonsFrame(benchmark::State& state, bool draw) {
    engine::Engine engine;
    RisingBalloons::RegisterRisingBalloons();
    auto* root = engine::Instantiate(RisingBalloons::kTemplate);
    // Without a camera the frame does the game's work alone.
    if (!draw)
        if (auto* camera = root->GetComponentInChildren<engine::Camera>()) camera->SetEnabled(false);
    auto* spawner = root->GetComponent<BalloonSpawnner>();
    spawner->balloonSpawnInterval = 0.04f;
    root->GetComponent<BalloonFrequencyController>()->randomMinTime = 4;
    root->GetComponent<BalloonFrequencyController>()->randomMaxTime = 6;
    engine.RunFor(12.f, 1.f / 60.f); // fill the screen
    int most = 0;
    for (auto _ : state) {
        engine.Step(1.f / 60.f);
        most = std::max(most, spawner->balloonsOnScreen());
    }
    state.counters["balloons"] = spawner->balloonsOnScreen();
    state.counters["most"] = most;
}
static void BM_RisingBalloonsUpdateOnly(benchmark::State& state) { RisingBalloonsFrame(state, false); }
static void BM_RisingBalloonsUpdateAndDraw(benchmark::State& state) { RisingBalloonsFrame(state, true); }
BENCHMARK(BM_RisingBalloonsUpdateOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RisingBalloonsUpdateAndDraw)->Unit(benchmark::kMillisecond)->MinTime(2.0);
