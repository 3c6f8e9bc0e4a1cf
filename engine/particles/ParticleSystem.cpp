/*
 * Emits particles over time, over distance and in bursts, then moves and ages them and keeps a
 * trail for each. Advance, Simulate and prewarm all go through Step, which moves the live
 * particles, emits new ones through EmitInternal, updates trails and then checks whether the
 * system has finished. particles_ and trails_ share indices while trails are on, so code that
 * removes or reorders one must do the same to the other. Playing only marks a fresh start; the
 * first Step then takes seed, delay and prewarm in BeginCycle. Start values are drawn from rng_,
 * while the over-lifetime modules derive theirs from the particle's own seed.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleShape.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/particles/ParticleSystemUpdater.h"

namespace engine {
namespace {
constexpr float kGravity = -9.81f;
constexpr float kMaxStep = 1.f / 30.f; // prewarm and Simulate step at most this much at a time
// Salts for the per-particle random values of the over-lifetime modules.
enum Salt : uint32_t { kSaltColor = 1, kSaltSize, kSaltRotation, kSaltVelocity, kSaltLimit, kSaltNoise, kSaltFrame, kSaltRow };

float Abs(float v) { return std::fabs(v); }
} // namespace

void ParticleSystem::Awake() {
    GetRenderer();
    // Emit may run before a cycle has begun and then draws from this seed; BeginCycle seeds again
    // when a cycle starts.
    rng_.seed(useAutoRandomSeed ? static_cast<uint32_t>(Random::Gen()()) : randomSeed);
}


void ParticleSystem::OnEnable() {
    if (auto* u = ParticleSystemUpdater::Get()) u->Add(this);
    hasLastPosition_ = false;
    if (main.playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
    if (auto* u = ParticleSystemUpdater::Current()) u->Remove(this);
    // An inactive system shows nothing and starts afresh when it is played again.
    particles_.clear();
    trails_.clear();
    state_ = State::Stopped;
    emitting_ = false;
    // Dropping the flag and played_ means that disabling the object cancels a pending stop action
    // and triggers none of its own.
    finishedPending_ = false;
    played_ = false;
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
    if (!withChildren) return {this};
    return GetComponentsInChildren<ParticleSystem>(false);
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) ps->PlaySelf();
}

void ParticleSystem::PlaySelf() {
    if (state_ == State::Paused) {
        state_ = stateBeforePause_;
        // A system that was stopped when paused has nothing to resume, so it falls through to
        // Restart.
        if (state_ != State::Stopped) return;
    }
    // A looping system already emitting goes on; anything else starts its cycle over, keeping live particles.
    if (state_ == State::Playing && main.loop) return;
    Restart();
}

void ParticleSystem::Restart() {
    state_ = State::Playing;
    emitting_ = true;
    played_ = true;
    finishedPending_ = false;
    // Step sees this flag and calls BeginCycle before moving or emitting anything.
    freshStart_ = true;
    time_ = 0;
    totalTime_ = 0;
    emitAccumulator_ = 0;
    distanceAccumulator_ = 0;
    hasLastPosition_ = false;
    delayLeft_ = 0;
    ResetBursts();
}

// Seed, start delay and prewarm are taken when the cycle really begins, so settings made right after
// Play (or after a play-on-awake inside AddComponent) still count.
void ParticleSystem::BeginCycle() {
    // Cleared first because the prewarm below calls Step, which would otherwise enter BeginCycle
    // again without end.
    freshStart_ = false;
    if (main.duration <= 0)
        Log::Warning("Particle system \"" + gameObject()->name + "\" has a duration of " + std::to_string(main.duration) +
                     " s; it runs cycles of 0.001 s");
    if (main.maxParticles < 0)
        Log::Warning("Particle system \"" + gameObject()->name + "\" has a negative particle limit; it emits nothing");
    if (!useAutoRandomSeed) rng_.seed(randomSeed);
    else rng_.seed(static_cast<uint32_t>(Random::Gen()()));
    delayLeft_ = std::max(0.f, main.startDelay.Evaluate(0, Rand01()));
    if (main.prewarm && main.loop) {
        // Step would use up the delay while prewarming, so it is set aside and put back
        // afterwards. A 5 s loop runs in about 150 steps; then the clock returns to 0 and the
        // bursts are armed again, while the particles stay.
        float delay = delayLeft_;
        delayLeft_ = 0;
        for (float left = main.duration; left > 1e-6f; left -= kMaxStep) Step(std::min(left, kMaxStep));
        time_ = 0;
        totalTime_ = 0;
        delayLeft_ = delay;
        ResetBursts();
    }
}

void ParticleSystem::ResetBursts() { burstCyclesDone_.assign(emission.bursts.size(), 0); }

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    for (ParticleSystem* ps : Family(withChildren)) {
        if (ps->state_ == State::Stopped) continue;
        ps->emitting_ = false;
        ps->state_ = State::Stopping;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) {
            ps->particles_.clear();
            ps->trails_.clear();
        }
        // With no live particles left the system stops here at once, without waiting for another
        // step, and its stop action follows directly.
        ps->FinishIfDone();
        if (ps->finishedPending_) ps->RunStopAction();
    }
}

void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) {
        if (ps->state_ == State::Paused) continue;
        // An already paused system is skipped above, because saving Paused here would lose the
        // state to resume.
        ps->stateBeforePause_ = ps->state_;
        ps->state_ = State::Paused;
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) {
        ps->particles_.clear();
        ps->trails_.clear();
    }
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart, bool fixedTimeStep) {
    for (ParticleSystem* ps : Family(withChildren)) {
        if (restart) {
            ps->particles_.clear();
            ps->trails_.clear();
            ps->state_ = State::Stopped;
            ps->Restart();
        } else if (ps->state_ == State::Paused) {
            // Step emits only in the Playing state, so the state from before the pause is restored
            // for the run and saved again below.
            ps->state_ = ps->stateBeforePause_;
        } else if (ps->state_ == State::Stopped) {
            ps->Restart();
        }
        // With a fixed step, 0.05 s becomes one step of 0.0333 s and one of 0.0167 s; otherwise it
        // is a single step. The lower bound keeps the step above zero, and the loop ignores
        // rounding remainders up to 1e-6.
        float step = fixedTimeStep ? kMaxStep : std::max(t, 1e-6f);
        for (float left = t; left > 1e-6f; left -= step) ps->Step(std::min(left, step));
        if (ps->finishedPending_) ps->RunStopAction();
        if (ps->state_ != State::Stopped) {
            ps->stateBeforePause_ = ps->state_;
            ps->state_ = State::Paused;
        }
    }
}

void ParticleSystem::Emit(int count) { EmitInternal(count, nullptr, 0); }

void ParticleSystem::Emit(const EmitParams& params, int count) { EmitInternal(count, &params, 0); }

bool ParticleSystem::isEmitting() const { return state_ == State::Playing && emitting_; }

bool ParticleSystem::IsAlive(bool withChildren) const {
    // A paused system counts as alive only through its particles, since isPlaying is false during
    // a pause.
    if (isPlaying() || !particles_.empty()) return true;
    if (!withChildren) return false;
    for (ParticleSystem* ps : GetComponentsInChildren<ParticleSystem>(false))
        if (ps != this && (ps->isPlaying() || ps->particleCount() > 0)) return true;
    return false;
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
    // A non-empty `out` keeps its size: with room for 10 and 4 particles alive, entries 4 to 9
    // hold their old contents, so callers must go by the returned count.
    size_t n = out.empty() ? particles_.size() : std::min(out.size(), particles_.size());
    out.resize(std::max(out.size(), n));
    std::copy_n(particles_.begin(), n, out.begin());
    return static_cast<int>(n);
}

void ParticleSystem::SetParticles(const std::vector<Particle>& in, int count) {
    size_t n = count < 0 ? in.size() : std::min(in.size(), static_cast<size_t>(count));
    n = std::min(n, static_cast<size_t>(std::max(0, main.maxParticles)));
    particles_.assign(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(n));
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });
    // Old trails belong to the replaced particles, so each new one starts with an empty trail that
    // UpdateTrails fills.
    trails_.assign(trails.enabled ? particles_.size() : 0, {});
}

const std::vector<ParticleSystem::TrailPoint>* ParticleSystem::TrailOf(size_t index) const {
    return index < trails_.size() ? &trails_[index] : nullptr;
}

float ParticleSystem::Rand01() { return std::uniform_real_distribution<float>(0.f, 1.f)(rng_); }

// Position in the cycle as 0..1, where emission and start-value curves are read: 2 s into a 5 s
// cycle gives 0.4.
float ParticleSystem::SystemT() const { return main.duration > 0 ? mathf::Clamp01(time_ / main.duration) : 0.f; }

float ParticleSystem::FrameDelta() const {
    float dt = main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    // A negative speed counts as 0, so the system freezes instead of running backwards.
    return dt * std::max(0.f, main.simulationSpeed);
}

Vec3 ParticleSystem::SimulationScale() const {
    const Transform* t = transform();
    return main.scalingMode == ParticleSystemScalingMode::Local ? t->localScale() : t->lossyScale();
}

Mat4 ParticleSystem::SimulationToWorld() const {
    if (main.simulationSpace == ParticleSystemSimulationSpace::World) return Mat4::Identity();
    // In Shape mode EmitInternal has already scaled the start positions, so scaling here as well
    // would apply it twice.
    Vec3 s = main.scalingMode == ParticleSystemScalingMode::Shape ? Vec3::One() : SimulationScale();
    return Mat4::TRS(transform()->position(), transform()->rotation(), s);
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
    Color c = p.startColor;
    // The random value depends on the particle's seed and a salt, not on rng_, so drawing a
    // particle does not disturb the emission sequence.
    if (colorOverLifetime.enabled)
        c = c * colorOverLifetime.color.Evaluate(p.normalizedAge(), ParticleRandom01(p.randomSeed, kSaltColor));
    return c;
}

Vec3 ParticleSystem::CurrentSize3D(const Particle& p) const {
    Vec3 s = main.startSize3D ? p.startSize3D : Vec3{p.startSize, p.startSize, p.startSize};
    if (sizeOverLifetime.enabled) {
        // One random value serves all three axes, so a particle's size picks stay in step with
        // each other.
        float t = p.normalizedAge(), r = ParticleRandom01(p.randomSeed, kSaltSize);
        float x = sizeOverLifetime.size.Evaluate(t, r);
        if (sizeOverLifetime.separateAxes)
            s = Vec3::Scale(s, {x, sizeOverLifetime.y.Evaluate(t, r), sizeOverLifetime.z.Evaluate(t, r)});
        else
            s *= x;
    }
    return s;
}

int ParticleSystem::CurrentFrame(const Particle& p) const {
    const auto& m = textureSheetAnimation;
    int frames = std::max(1, m.frameCount());
    float r = ParticleRandom01(p.randomSeed, kSaltFrame);
    float f = m.frameOverTime.Evaluate(mathf::Repeat(p.normalizedAge() * std::max(1, m.cycleCount), 1.0001f), r);
    int frame = static_cast<int>(std::floor(f * frames)) + static_cast<int>(std::floor(m.startFrame.Evaluate(0, r)));
    // Folds the frame into 0..frames-1 even when it is negative: with 4 frames, -1 % 4 is -1, plus
    // 4 gives 3.
    frame = ((frame % frames) + frames) % frames;
    if (m.animation == ParticleSystemAnimationType::SingleRow) {
        int rows = std::max(1, m.numTilesY);
        // With 4 rows a random value of 0.6 gives row 2; the min keeps a value of 1 from reaching
        // row 4.
        int row = m.randomRow ? std::min(rows - 1, static_cast<int>(ParticleRandom01(p.randomSeed, kSaltRow) * rows))
                              : std::clamp(m.rowIndex, 0, rows - 1);
        frame += row * std::max(1, m.numTilesX);
    }
    return frame;
}

void ParticleSystem::Advance(float dt) {
    // Particles added to a paused system also stay frozen, as nothing is aged here until it
    // resumes.
    if (state_ == State::Stopped || state_ == State::Paused || dt <= 0) return;
    Step(dt);
}

void ParticleSystem::Step(float dt) {
    if (freshStart_ && state_ == State::Playing) BeginCycle();
    totalTime_ += dt;
    if (!trails.enabled) trails_.clear();
    else if (trails_.size() != particles_.size()) trails_.resize(particles_.size());
    // Existing particles move first; the ones born during this step are then aged by the part of the
    // step they lived through, so a steady rate gives an even stream at any frame rate.
    float gravity = main.gravityModifier.Evaluate(SystemT(), 0.5f) * kGravity;
    Quat toLocal = transform()->rotation();
    toLocal = toLocal.Inverse();
    bool local = main.simulationSpace == ParticleSystemSimulationSpace::Local;
    // Gravity turned into simulation space. It is an acceleration, which Integrate multiplies by
    // its own dt. This and the rotation below must be set before the loop and before emission,
    // since particles born during the step are integrated too.
    gravityStep_ = local ? toLocal * Vec3{0, gravity, 0} : Vec3{0, gravity, 0};
    worldToLocalRotation_ = toLocal;
    // Survivors are packed to the front in their old order, and each trail moves with its
    // particle. If B dies among A, B, C, then C and its trail move to index 1 and both vectors
    // shrink to 2.
    size_t kept = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        p.remainingLifetime -= dt;
        if (p.remainingLifetime <= 0) continue;
        Integrate(p, dt);
        if (kept != i) {
            particles_[kept] = p;
            if (!trails_.empty()) trails_[kept] = std::move(trails_[i]);
        }
        ++kept;
    }
    particles_.resize(kept);
    if (!trails_.empty()) trails_.resize(kept);

    if (state_ == State::Playing && emitting_) {
        // Only the part of the step after the start delay emits: with 0.01 s of delay left, a 0.03
        // s step emits over its last 0.02 s.
        float emitDt = dt;
        if (delayLeft_ > 0) {
            float used = std::min(delayLeft_, emitDt);
            delayLeft_ -= used;
            emitDt -= used;
        }
        EmitDistance();
        // Without this minimum a looping system of zero duration would get slices of length 0 and
        // never leave the loop.
        float duration = std::max(main.duration, 1e-3f);
        while (emitDt > 0 && emitting_) {
            // Splits the step where the cycle ends. For a 5 s loop at 4.98 s and a step of 0.03 s,
            // the first slice covers 4.98 to 5 with 0.01 s following it, and the second covers 0
            // to 0.01 of the next cycle.
            float t0 = time_, t1 = time_ + emitDt;
            float end = std::min(t1, duration);
            float slice = end - t0;
            EmitOverTime(t0, end, emitDt - slice);
            FireBursts(t0, end, emitDt - slice, t1 >= duration && !main.loop);
            emitDt -= slice;
            time_ = end;
            if (t1 < duration) break;
            if (main.loop) {
                time_ = 0;
                ResetBursts();
            } else {
                emitting_ = false;
                state_ = State::Stopping;
            }
        }
    }
    if (trails.enabled) UpdateTrails();
    FinishIfDone();
}

// Moves one particle by dt in simulation space. Both callers take dt off remainingLifetime first,
// so the curves are read at the age the particle has at the end of the move.
void ParticleSystem::Integrate(Particle& p, float dt) {
    float t = p.normalizedAge();
    p.velocity += gravityStep_ * dt;
    if (limitVelocityOverLifetime.enabled) {
        const auto& m = limitVelocityOverLifetime;
        float r = ParticleRandom01(p.randomSeed, kSaltLimit);
        float drag = m.drag.Evaluate(t, r);
        // Clamped at 0 so that strong drag over a long step stops the particle instead of
        // reversing it.
        if (drag > 0) p.velocity *= std::max(0.f, 1.f - drag * dt);
        float limit = m.limit.Evaluate(t, r), speed = p.velocity.Length();
        // Dampen is the share of the excess speed removed per step: speed 10 with limit 4 and
        // dampen 0.5 is scaled by 0.7 to 7.
        if (speed > limit && speed > 0) p.velocity *= mathf::LerpUnclamped(1.f, limit / speed, mathf::Clamp01(m.dampen));
    }
    Vec3 v = p.velocity;
    // Rebuilt on every call and kept apart from velocity, so module and noise motion does not
    // build up from step to step. The speed modifier likewise scales only the local copy v.
    p.animatedVelocity = {0, 0, 0};
    if (velocityOverLifetime.enabled) {
        const auto& m = velocityOverLifetime;
        float r = ParticleRandom01(p.randomSeed, kSaltVelocity);
        v *= m.speedModifier.Evaluate(t, r);
        Vec3 extra{m.x.Evaluate(t, r), m.y.Evaluate(t, r), m.z.Evaluate(t, r)};
        // The extra velocity is rotated only when the module's space differs from the simulation
        // space.
        bool toLocal = m.space == ParticleSystemSimulationSpace::World && main.simulationSpace == ParticleSystemSimulationSpace::Local;
        bool toWorld = m.space == ParticleSystemSimulationSpace::Local && main.simulationSpace == ParticleSystemSimulationSpace::World;
        if (toLocal) extra = worldToLocalRotation_ * extra;
        if (toWorld) extra = transform()->rotation() * extra;
        p.animatedVelocity += extra;
    }
    if (noise.enabled) {
        float r = ParticleRandom01(p.randomSeed, kSaltNoise);
        float strength = noise.strength.Evaluate(t, r);
        // Finer noise pushes less: frequency 4 cuts the strength to a quarter, while frequencies
        // up to 1 leave it as it is.
        if (noise.damping && noise.frequency > 0) strength *= std::min(1.f, 1.f / noise.frequency);
        float f = noise.frequency, scroll = noise.scrollSpeed * totalTime_;
        // Scaling r into the coordinates gives particles at the same spot different noise, and the
        // two calls sample different places so that x and y do not move alike.
        float nx = ParticleValueNoise(p.position.x * f + scroll + r * 17.f, p.position.y * f);
        float ny = ParticleValueNoise(p.position.x * f + 31.7f, p.position.y * f + scroll + r * 13.f);
        p.animatedVelocity += Vec3{nx, ny, 0} * strength;
    }
    p.position += (v + p.animatedVelocity) * dt;
    float spin = p.angularVelocity;
    if (rotationOverLifetime.enabled) spin += rotationOverLifetime.z.Evaluate(t, ParticleRandom01(p.randomSeed, kSaltRotation));
    p.rotation += spin * dt;
}

void ParticleSystem::EmitOverTime(float t0, float t1, float after) {
    if (!emission.enabled || t1 <= t0) return;
    // time_ still holds the start of the slice here, so the rate curve is read at t0.
    float rate = emission.rateOverTime.Evaluate(SystemT(), Rand01());
    if (rate <= 0) return;
    // The fraction carried over sets the birth times. With rate 10, 0.5 carried and a slice from 0
    // to 0.1, the sum is 1.5: one particle is born at 0.05, aged 0.05 plus `after`, and 0.5
    // carries on.
    float before = emitAccumulator_;
    emitAccumulator_ += rate * (t1 - t0);
    int n = static_cast<int>(std::floor(emitAccumulator_));
    emitAccumulator_ -= static_cast<float>(n);
    for (int k = 1; k <= n; ++k) {
        float born = t0 + (static_cast<float>(k) - before) / rate;
        EmitInternal(1, nullptr, std::clamp(t1 - born, 0.f, t1 - t0) + after);
    }
}

void ParticleSystem::EmitDistance() {
    Vec3 pos = transform()->position();
    // The first call after a restart or enable only records the position, so moving the object in
    // between does not emit a trail of particles.
    if (!hasLastPosition_) {
        lastWorldPosition_ = pos;
        hasLastPosition_ = true;
        return;
    }
    float moved = Vec3::Distance(pos, lastWorldPosition_);
    // Updated before the checks below, so distance covered while the module is off is not paid out
    // when it is turned on.
    lastWorldPosition_ = pos;
    if (!emission.enabled || moved <= 0) return;
    float rate = emission.rateOverDistance.Evaluate(SystemT(), Rand01());
    if (rate <= 0) return;
    // At 2 per unit, a move of 0.7 gives 1.4: one particle now, with 0.4 carried to the next move.
    distanceAccumulator_ += rate * moved;
    int n = static_cast<int>(std::floor(distanceAccumulator_));
    distanceAccumulator_ -= static_cast<float>(n);
    if (n > 0) EmitInternal(n, nullptr, 0);
}

void ParticleSystem::FireBursts(float t0, float t1, float after, bool lastSlice) {
    if (!emission.enabled) return;
    // Bursts can be added or removed in mid-cycle; the kept counters hold their values and new
    // ones start at 0.
    if (burstCyclesDone_.size() != emission.bursts.size()) burstCyclesDone_.resize(emission.bursts.size(), 0);
    float duration = std::max(main.duration, 1e-3f);
    for (size_t i = 0; i < emission.bursts.size(); ++i) {
        const ParticleBurst& b = emission.bursts[i];
        int& done = burstCyclesDone_[i];
        // With unlimited repeats, a zero interval would never bring `at` up to the duration, and
        // the loop would not end.
        float interval = std::max(b.repeatInterval, 1e-3f);
        while (b.cycleCount <= 0 || done < b.cycleCount) {
            float at = b.time + static_cast<float>(done) * interval;
            if (at > duration || (main.loop && at >= duration)) break; // belongs to no cycle
            // A burst exactly at the end of a one-shot cycle still fires; in a loop it is the next cycle's start.
            bool due = at < t1 || (lastSlice && at <= t1);
            if (!due) break;
            if (at + 1e-6f < t0) { // passed over by a jump in time
                ++done;
                continue;
            }
            // Counted before the probability draw, so a burst that fails its draw is used up and
            // not tried again on the next step.
            ++done;
            if (b.probability < 1 && Rand01() >= b.probability) continue;
            int count;
            if (b.count.mode == MinMaxCurveMode::TwoConstants) {
                float lo = std::min(b.count.constantMin, b.count.constantMax), hi = std::max(b.count.constantMin, b.count.constantMax);
                // Picks a whole number with both ends included: for 2 to 5, a draw of 0.99 gives 2
                // + 0.99 * 4 = 5.96, so 5. The min below holds the result at 5 should the draw
                // reach 1.
                count = static_cast<int>(std::floor(lo + Rand01() * (std::floor(hi) - lo + 1.f)));
                count = std::min(count, static_cast<int>(hi));
            } else {
                count = static_cast<int>(std::lround(b.count.Evaluate(SystemT(), Rand01())));
            }
            // A burst due at 0.5 in a slice ending at 0.51 starts 0.01 s old, plus whatever part
            // of the step follows the slice.
            EmitInternal(count, nullptr, std::max(0.f, t1 - at) + after);
        }
    }
}

void ParticleSystem::EmitInternal(int count, const EmitParams* params, float ageOffset) {
    // Requests beyond the particle limit are cut down and not made up later: with a limit of 100
    // and 95 alive, asking for 10 adds at most 5.
    int room = std::max(0, main.maxParticles) - particleCount();
    count = std::min(count, room);
    if (count <= 0) return;
    if (state_ == State::Stopped) {
        // Particles emitted by hand live out their lives; the system runs until they are gone.
        state_ = State::Stopping;
        emitting_ = false;
    }
    bool world = main.simulationSpace == ParticleSystemSimulationSpace::World;
    Vec3 scale = SimulationScale();
    bool shapeScaleOnly = main.scalingMode == ParticleSystemScalingMode::Shape;
    Mat4 emitter;
    Quat rotation = transform()->rotation();
    if (world) emitter = Mat4::TRS(transform()->position(), rotation, shapeScaleOnly ? Vec3::One() : scale);
    // World-space particles get no scale from SimulationToWorld, so it is built into their size at
    // birth, using the larger of x and y: a scale of (2, 3, 1) triples the size.
    float sizeScale = world && !shapeScaleOnly ? std::max(Abs(scale.x), Abs(scale.y)) : 1.f;
    float st = SystemT();
    bool useShape = !params || !params->position || params->applyShapeToPosition;
    particles_.reserve(particles_.size() + static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Particle p;
        // The order of the draws in this loop decides what a fixed randomSeed produces; adding,
        // removing or moving one changes the particles that follow. A start value given in params
        // skips its own draw.
        p.randomSeed = params && params->randomSeed ? *params->randomSeed : static_cast<uint32_t>(rng_());
        ShapeSample s = useShape ? SampleParticleShape(shape, rng_) : ShapeSample{{0, 0, 0}, {0, 1, 0}};
        if (shapeScaleOnly) s.position = Vec3::Scale(s.position, scale);
        Vec3 pos = world ? emitter.MultiplyPoint(s.position) : s.position;
        Vec3 dir = world ? rotation * s.direction : s.direction;
        // A given position is in simulation space. It replaces the shape's point, or is added to
        // it when applyShapeToPosition is set.
        if (params && params->position) pos = useShape ? pos + *params->position : *params->position;
        float speed = main.startSpeed.Evaluate(st, Rand01());
        p.position = pos;
        p.velocity = params && params->velocity ? *params->velocity : dir * speed;
        p.startLifetime = params && params->startLifetime ? *params->startLifetime : main.startLifetime.Evaluate(st, Rand01());
        p.remainingLifetime = p.startLifetime;
        // Shared by startSize and the three axes, so a particle drawn large is large on each axis
        // in the same proportion.
        float sizeLerp = Rand01();
        p.startSize = (params && params->startSize ? *params->startSize : main.startSize.Evaluate(st, sizeLerp)) * sizeScale;
        p.startSize3D = params && params->startSize3D
                            ? *params->startSize3D * sizeScale
                            : Vec3{main.startSize.Evaluate(st, sizeLerp), main.startSizeY.Evaluate(st, sizeLerp),
                                   main.startSizeZ.Evaluate(st, sizeLerp)} * sizeScale;
        float rot = main.startRotation.Evaluate(st, Rand01());
        // Converts radians to degrees and takes off 90 so that a particle heading up has no extra
        // turn: up gives 90 - 90 = 0, and right gives 0 - 90 = -90.
        if (shape.alignToDirection && (dir.x != 0 || dir.y != 0)) rot += std::atan2(dir.y, dir.x) * 57.29578f - 90.f;
        p.rotation = params && params->rotation ? *params->rotation : rot;
        p.angularVelocity = params && params->angularVelocity ? *params->angularVelocity : 0.f;
        p.startColor = params && params->startColor ? *params->startColor : main.startColor.Evaluate(st, Rand01());
        if (p.startLifetime <= 0) continue;
        if (ageOffset > 0) {
            // A particle born earlier in the step catches up on the time it has already lived; one
            // whose whole life fits in that time is never added.
            p.remainingLifetime -= ageOffset;
            if (p.remainingLifetime <= 0) continue;
            Integrate(p, ageOffset);
        }
        particles_.push_back(p);
        if (trails.enabled) trails_.resize(particles_.size());
    }
}

void ParticleSystem::UpdateTrails() {
    if (trails_.size() != particles_.size()) trails_.resize(particles_.size());
    float minDist = std::max(1e-4f, trails.minVertexDistance);
    for (size_t i = 0; i < particles_.size(); ++i) {
        const Particle& p = particles_[i];
        auto& pts = trails_[i];
        // Trail lifetime is a fraction of the particle's own: 0.5 on a particle of 4 s keeps
        // points for 2 s. The first two points are exempt, because the code below relies on
        // pts[1].
        float life = trails.lifetime * p.startLifetime;
        if (pts.size() > 2)
            pts.erase(std::remove_if(pts.begin() + 2, pts.end(), [&](const TrailPoint& q) { return totalTime_ - q.born > life; }),
                      pts.end());
        // The first point rides on the particle; it is left behind as a fixed point once it is far
        // enough from the last one.
        if (pts.empty()) {
            pts.push_back({p.position, totalTime_});
            pts.push_back({p.position, totalTime_});
        }
        pts.front() = {p.position, totalTime_};
        // The new front takes over riding on the particle, and the old one, at the same position,
        // becomes the fixed pts[1] that the next distance is measured from.
        if (Vec3::Distance(p.position, pts[1].position) >= minDist) pts.insert(pts.begin(), {p.position, totalTime_});
        // Points run from newest to oldest, so cutting the end drops the oldest.
        if (pts.size() > 32) pts.resize(32); // a short ribbon is all a toy needs
    }
}

void ParticleSystem::FinishIfDone() {
    if (state_ != State::Stopping || !particles_.empty()) return;
    state_ = State::Stopped;
    emitting_ = false;
    // Only raises the flag, since the action may disable or destroy the object in the middle of a
    // step. Stop and Simulate run it once they are done stepping, while Advance leaves it set for
    // its caller. After a bare Emit played_ is false, so no action follows.
    finishedPending_ = played_;
    played_ = false;
}

void ParticleSystem::RunStopAction() {
    // Lowered before the action, so that code set off by it does not find the action still
    // pending.
    finishedPending_ = false;
    switch (main.stopAction) {
    case ParticleSystemStopAction::None: break;
    case ParticleSystemStopAction::Disable: gameObject()->SetActive(false); break;
    case ParticleSystemStopAction::Destroy: engine::Destroy(gameObject()); break;
    case ParticleSystemStopAction::Callback: stopped_.Invoke(); break;
    }
}

// Copies the settings but no running state: particles, clocks, generator and stopped_ listeners
// stay as they are. A new module or setting has to be added here too, or copies will lack it.
// Returns false, changing nothing, when `other` is not a particle system.
bool ParticleSystem::CopyFieldsFrom(const Component& other) {
    auto* o = dynamic_cast<const ParticleSystem*>(&other);
    if (!o) return false;
    main = o->main;
    emission = o->emission;
    shape = o->shape;
    velocityOverLifetime = o->velocityOverLifetime;
    limitVelocityOverLifetime = o->limitVelocityOverLifetime;
    colorOverLifetime = o->colorOverLifetime;
    sizeOverLifetime = o->sizeOverLifetime;
    rotationOverLifetime = o->rotationOverLifetime;
    noise = o->noise;
    textureSheetAnimation = o->textureSheetAnimation;
    trails = o->trails;
    lights = o->lights;
    useAutoRandomSeed = o->useAutoRandomSeed;
    randomSeed = o->randomSeed;
    return true;
}

} // namespace engine

namespace engine {
// Looks for an existing renderer first, so calling it before Awake does not leave the object with
// two.
ParticleSystemRenderer* ParticleSystem::GetRenderer() {
    if (auto* r = GetComponent<ParticleSystemRenderer>()) return r;
    return gameObject()->AddComponent<ParticleSystemRenderer>();
}
} // namespace engine
