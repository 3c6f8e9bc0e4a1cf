// The frame loop at scale: every object has a component with an Update, a routine that keeps waiting
// short random times and an endless yoyo move. The cost per object should not grow with the count.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

struct Wanderer : Component {
    float phase = 0;
    int waits = 0;
    void Update() override { phase += 0.001f; }
};

Routine Idle(Wanderer* w) {
    for (;;) {
        co_await WaitForSeconds(Random::Range(0.05f, 0.25f));
        ++w->waits;
    }
}

// Builds the scene and runs a few frames so that starts and first steps are behind us.
std::unique_ptr<Engine> Populate(int count) {
    Log::SetConsoleLevel(LogLevel::Error);
    auto engine = std::make_unique<Engine>();
    for (int i = 0; i < count; ++i) {
        auto* go = GameObject::Create("w");
        go->transform()->SetPosition({Random::Range(-5.f, 5.f), Random::Range(-5.f, 5.f), 0});
        auto* w = go->AddComponent<Wanderer>();
        w->StartCoroutine(Idle(w));
        DoMove(go->transform(), {Random::Range(-5.f, 5.f), Random::Range(-5.f, 5.f), 0}, Random::Range(0.5f, 2.f))
            .SetLoops(-1, LoopType::Yoyo)
            .SetEase(Ease::InOutSine);
    }
    engine->RunFrames(3);
    return engine;
}

void Report(benchmark::State& state, int count) {
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["per_object"] = benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Frame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    auto engine = Populate(count);
    for (auto _ : state) engine->Step(1.f / 60.f);
    Report(state, count);
}

// The animation phase alone: the tween manager's share of a frame.
void BM_TweenUpdate(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    auto engine = Populate(count);
    TweenManager* tweens = TweenManager::Current();
    for (auto _ : state) tweens->AnimationUpdate();
    Report(state, count);
}

// The rest: routines and component updates without tweens.
void BM_FrameWithoutTweens(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    auto engine = Populate(count);
    Tweens::KillAll();
    engine->Step(1.f / 60.f);
    for (auto _ : state) engine->Step(1.f / 60.f);
    Report(state, count);
}

} // namespace

BENCHMARK(BM_Frame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TweenUpdate)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithoutTweens)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
