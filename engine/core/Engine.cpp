/*
 * Advances the game one frame at a time. Step updates the shared clock, pumps the main-thread
 * queue, then takes systems, world and routines through a fixed order of phases, with zero or more
 * fixed steps near the front. RunFrames and RunFor repeat Step until they reach their target or a
 * quit is requested. The constructor and destructor also clear process-wide state such as the
 * queue and the scenes.
 */
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/BackgroundJob.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"

namespace engine {
namespace {
Engine* g_engine = nullptr;
}

Engine::Engine(EngineConfig config) : config_(config), world_(std::make_unique<World>()) {
    if (g_engine) Log::Error("A second engine was created while one is running");
    g_engine = this;
    Time::Reset();
    Time::Mutable().fixedDelta = config.fixedDeltaTime;
    Random::InitState(config.seed);
    MainThreadQueue::Clear();
    SceneManager::Reset();
}

Engine::~Engine() {
    // Art still painting in the background must not outlive what it paints with.
    BackgroundWork::Drain(5);
    // Systems hear OnShutdown while the world and its objects still exist.
    for (auto& s : systems_) s.system->OnShutdown();
    RoutineScheduler::Clear();
    SceneManager::Reset();
    // Objects go before the systems they may reference.
    world_.reset();
    systems_.clear();
    MainThreadQueue::Clear();
    // A later engine may have taken over the pointer, so it is cleared only if it is still ours.
    if (g_engine == this) g_engine = nullptr;
}

Engine* Engine::Instance() { return g_engine; }

void Engine::AddSystem(std::shared_ptr<EngineSystem> system, int order) {
    systems_.push_back({std::move(system), order});
    // The stable sort keeps systems with equal order in the order they were added.
    std::stable_sort(systems_.begin(), systems_.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
}

void Engine::Step(float dt) {
    auto& t = Time::Mutable();
    if (dt < 0) dt = 0;
    t.frame += 1;
    t.unscaledDelta = dt;
    t.unscaledTime += dt;
    // Only the scaled delta is capped; the unscaled one keeps the full dt. With maximumDelta 0.1
    // and timeScale 0.5, a 0.3 s hitch gives 0.05.
    t.delta = std::min(dt, t.maximumDelta) * t.timeScale;
    t.time += t.delta;

    MainThreadQueue::Pump();
    // Systems may be added while a phase runs; iterate by index over a stable count.
    auto each = [this](auto&& fn) {
        size_t n = systems_.size();
        for (size_t i = 0; i < n; ++i) fn(*systems_[i].system);
    };
    each([](EngineSystem& s) { s.EarlyUpdate(); });
    world_->RunStarts();

    fixedAccumulator_ += t.delta;
    int steps = 0;
    // The small slack lets a step run when rounding leaves the accumulator a hair short. With
    // fixedDelta 0.02 and 0.05 accumulated, two steps run and about 0.01 stays for the next frame.
    while (fixedAccumulator_ >= t.fixedDelta - 1e-6f && steps < config_.maxFixedStepsPerFrame) {
        fixedAccumulator_ -= t.fixedDelta;
        ++steps;
        t.inFixed = true;
        t.fixedTime += t.fixedDelta;
        world_->RunFixedUpdate();
        each([&](EngineSystem& s) { s.FixedStep(t.fixedDelta); });
        RoutineScheduler::RunFixed();
        t.inFixed = false;
    }
    // At the step cap, at most one step of time is carried over, so a long hitch is dropped
    // instead of burdening later frames.
    if (steps == config_.maxFixedStepsPerFrame) fixedAccumulator_ = std::min(fixedAccumulator_, t.fixedDelta);
    {
        float alpha = t.fixedDelta > 0 ? std::clamp(fixedAccumulator_ / t.fixedDelta, 0.f, 1.f) : 0.f;
        each([&](EngineSystem& s) { s.AfterFixedSteps(alpha); });
    }

    world_->RunUpdate();
    RoutineScheduler::RunFrame();
    each([](EngineSystem& s) { s.AnimationUpdate(); });
    world_->RunLateUpdate();
    each([](EngineSystem& s) { s.Render(); });
    RoutineScheduler::RunEndOfFrame();
    world_->FlushDestroys(t.time);
    SceneManager::ProcessPendingLoad();
    each([](EngineSystem& s) { s.PostFrame(); });
}

void Engine::RunFrames(int frames, float dt) {
    for (int i = 0; i < frames && !quitRequested_; ++i) Step(dt);
}

void Engine::RunFor(float seconds, float dt) {
    // The slack keeps rounding from costing an extra step. The guard ends the loop if the scaled
    // clock stands still, as with timeScale 0.
    float end = Time::time() + seconds - 1e-5f;
    int guard = 0;
    while (Time::time() < end && !quitRequested_ && guard++ < 10000000) Step(dt);
}

void Engine::SetFocus(bool focused) {
    // Focus and pause go out as opposites, and only on a real change.
    if (focused == focused_) return;
    focused_ = focused;
    world_->BroadcastFocus(focused);
    world_->BroadcastPause(!focused);
}

} // namespace engine
