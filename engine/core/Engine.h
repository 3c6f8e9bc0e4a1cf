#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace engine {

// A module that runs in the phases of the main loop (input, physics, tweens and animators, render).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void EarlyUpdate() {}               // input, before anything reads it
    virtual void FixedStep(float dt) {}         // after the components' FixedUpdate, each fixed step
    // Once a frame after its fixed steps (none or several); alpha is how far the clock has run into the next
    // step, 0..1, for drawing bodies between two steps.
    virtual void AfterFixedSteps(float alpha) {}
    virtual void AnimationUpdate() {}           // after Update and routines: tweens, animators, particles
    virtual void Render() {}                    // after LateUpdate
    virtual void PostFrame() {}                 // after end-of-frame routines and deferred destroys
    virtual void OnShutdown() {}
};

struct EngineConfig {
    bool headless = true;
    uint32_t seed = 12345;
    float fixedDeltaTime = 0.02f;
    int maxFixedStepsPerFrame = 8;
};

// The main loop: input -> fixed steps -> Update -> routines -> tweens/animators -> LateUpdate -> render
// -> end-of-frame routines -> deferred destroys -> scene loads.
class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Instance();

    // Systems run in order of `order` within each phase. The engine keeps them until shutdown.
    void AddSystem(std::shared_ptr<EngineSystem> system, int order);
    template <class T> std::shared_ptr<T> GetSystem() const {
        for (auto& s : systems_)
            if (auto p = std::dynamic_pointer_cast<T>(s.system)) return p;
        return nullptr;
    }

    // One frame of `dt` seconds of real time.
    void Step(float dt);
    void RunFrames(int frames, float dt = 1.f / 60.f);
    // Steps until the scaled clock has advanced `seconds` (headless tests and scripts).
    void RunFor(float seconds, float dt = 1.f / 60.f);

    void SetFocus(bool focused);
    bool focused() const { return focused_; }
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    const EngineConfig& config() const { return config_; }
    World& world() { return *world_; }

private:
    struct Entry {
        std::shared_ptr<EngineSystem> system;
        int order;
    };
    EngineConfig config_;
    std::unique_ptr<World> world_;
    std::vector<Entry> systems_;
    float fixedAccumulator_ = 0;
    bool focused_ = true;
    bool quitRequested_ = false;
};

} // namespace engine
