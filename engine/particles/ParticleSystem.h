#pragma once
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleModules.h"

namespace engine {

class ParticleSystemRenderer;

// Emits, moves and ages particles; a ParticleSystemRenderer on the same object draws them (one is added
// with the system when missing). Simulation runs in the engine's animation phase, after Update.
//
// States: stopped -> playing (emitting while inside its duration, or forever when looping) -> stopping
// (no new particles; the live ones finish) -> stopped, when the main module's stop action runs once.
// isPlaying stays true until the last particle has died. Pause freezes everything.
// With playOnAwake the system plays each time it is enabled, so one added outside a template build starts
// inside AddComponent; the settings made after that still apply, as the cycle's seed, delay and prewarm
// are taken on its first step.
class ParticleSystem : public Component {
public:
    ParticleMainModule main;
    ParticleEmissionModule emission;
    ParticleShapeModule shape;
    ParticleVelocityOverLifetimeModule velocityOverLifetime;
    ParticleLimitVelocityOverLifetimeModule limitVelocityOverLifetime;
    ParticleColorOverLifetimeModule colorOverLifetime;
    ParticleSizeOverLifetimeModule sizeOverLifetime;
    ParticleRotationOverLifetimeModule rotationOverLifetime;
    ParticleNoiseModule noise;
    ParticleTextureSheetAnimationModule textureSheetAnimation;
    ParticleTrailModule trails;
    ParticleLightsModule lights;

    // With useAutoRandomSeed each play draws a new seed from the engine's generator; otherwise every play
    // from the start repeats the same particles from randomSeed.
    bool useAutoRandomSeed = true;
    uint32_t randomSeed = 0;

    // Raised once each time the system comes to a stop with stopAction Callback.
    Event<>& stopped() { return stopped_; }

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Adds particles now from the shape and main module, even when the system is not playing.
    void Emit(int count);
    void Emit(const EmitParams& params, int count);
    // Fast-forwards by `t` seconds (from the start when `restart`) and leaves the system paused.
    void Simulate(float t, bool withChildren = true, bool restart = true, bool fixedTimeStep = true);

    bool isPlaying() const { return state_ == State::Playing || state_ == State::Stopping; }
    bool isStopped() const { return state_ == State::Stopped; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isEmitting() const;
    // Playing, or any particle alive (in children too when asked).
    bool IsAlive(bool withChildren = true) const;
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current cycle, start delay excluded.
    float time() const { return time_; }
    void SetTime(float t) { time_ = t < 0 ? 0 : t; }
    float totalTime() const { return totalTime_; }

    // Copies up to `out.size()` particles (all when `out` is empty) into `out`; returns how many.
    int GetParticles(std::vector<Particle>& out) const;
    void SetParticles(const std::vector<Particle>& in, int count = -1);
    const std::vector<Particle>& particles() const { return particles_; }

    // Colour and size of a particle as drawn now (start values through the over-lifetime modules).
    Color CurrentColor(const Particle& p) const;
    Vec3 CurrentSize3D(const Particle& p) const;
    // Frame of the texture sheet a particle shows now.
    int CurrentFrame(const Particle& p) const;
    // Scale applied to particles and the shape, per the scaling mode.
    Vec3 SimulationScale() const;
    // Simulation space to world.
    Mat4 SimulationToWorld() const;

    // Trail points of particle `index`, head first, in simulation space.
    struct TrailPoint {
        Vec3 position;
        float born;
    };
    const std::vector<TrailPoint>* TrailOf(size_t index) const;

    // Advances by `dt` seconds of system time (already scaled). The system's updater calls it each frame.
    void Advance(float dt);
    // Seconds of this frame's clock for this system (scaled or not, times simulationSpeed).
    float FrameDelta() const;

    void Awake() override;
    // The system's renderer, added now if it has none yet (template builders set it up before Awake).
    ParticleSystemRenderer* GetRenderer();
    void OnEnable() override;
    void OnDisable() override;
    bool CopyFieldsFrom(const Component& other) override;
    std::unique_ptr<Component> NewInstance() const override { return std::make_unique<ParticleSystem>(); }

private:
    enum class State { Stopped, Playing, Stopping, Paused };
    std::vector<ParticleSystem*> Family(bool withChildren);
    void PlaySelf();
    void Restart();
    void BeginCycle();
    void ResetBursts();
    void Step(float dt);
    void EmitInternal(int count, const EmitParams* params, float ageOffset);
    // Emission between system times t0 and t1 of a step; `after` is how much of the step follows t1.
    void EmitOverTime(float t0, float t1, float after);
    void FireBursts(float t0, float t1, float after, bool lastSlice);
    void EmitDistance();
    void Integrate(Particle& p, float dt);
    void UpdateTrails();
    void FinishIfDone();
    void RunStopAction();
    float Rand01();
    float SystemT() const;

    std::vector<Particle> particles_;
    std::vector<std::vector<TrailPoint>> trails_; // parallel to particles_ when the trail module is on
    std::mt19937 rng_;
    Vec3 gravityStep_{0, 0, 0};
    Quat worldToLocalRotation_ = Quat::Identity();
    State state_ = State::Stopped;
    State stateBeforePause_ = State::Stopped;
    bool emitting_ = false;
    float time_ = 0;
    float totalTime_ = 0;
    float delayLeft_ = 0;
    float emitAccumulator_ = 0;
    float distanceAccumulator_ = 0;
    Vec3 lastWorldPosition_;
    bool hasLastPosition_ = false;
    std::vector<int> burstCyclesDone_;
    bool finishedPending_ = false; // came to a stop; its stop action has not run yet
    bool freshStart_ = false;     // played; the cycle's seed, delay and prewarm are still to be taken
    bool played_ = false;          // stop actions only follow a Play
    Event<> stopped_;

    friend class ParticleSystemUpdater;
};

} // namespace engine
