#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType {
    Restart,     // every loop runs start -> end
    Yoyo,        // every other loop runs back from end to start
    Incremental, // every loop continues from where the last one ended
};

class TweenManager;

namespace detail {

class SequenceCore;

// Stepped time is summed from float deltas; this absorbs their rounding so that 50 steps of 0.02 s
// end a 1 s tween on the 50th step, and a sequence member placed at 0.1 s starts on the 5th.
inline constexpr double kTimeEpsilon = 1e-5;

// Timing, loops, callbacks and liveness shared by every tween; subclasses only say how a value is
// captured at the start (Startup) and written for a progress (Evaluate).
class TweenCore {
public:
    using Callback = std::function<void()>;

    TweenCore();
    virtual ~TweenCore();
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Settings.
    float duration = 0;
    float delay = 0;
    Ease ease = Ease::Unset;
    float overshoot = kEaseDefaultParam;
    float period = 0;
    EaseFunction customEase;
    int loops = 1; // -1: without end
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool relative = false;
    bool autoKill = true;
    bool hasIntId = false;
    int intId = 0;
    std::string stringId;
    Callback onStart, onUpdate, onStepComplete, onComplete, onKill;

    // The object the tween belongs to; the tween dies silently with it.
    void SetTarget(const Object* target);
    // The object the tween's accessors read and write: it dies with it too, whatever the target.
    void Guard(const Object* accessed);
    const Object* target() const { return target_; }
    bool Targets(const Object* o) const { return target_ && target_ == o && targetState_ == o->State(); }
    bool TargetAlive() const { return (!targetState_ || targetState_->alive) && (!guardState_ || guardState_->alive); }

    // State.
    bool killed() const { return killed_; }
    bool complete() const { return complete_; }
    bool playing() const { return playing_; }
    bool started() const { return started_; }
    bool InSequence() const { return owner_ != nullptr; }
    int completedLoops() const { return completedLoops_; }
    double Elapsed(bool includeLoops) const;
    // One loop, or all loops; infinity for endless loops.
    double FullDuration() const;
    // Delay plus every loop: the span the tween takes inside a sequence.
    double SpanInSequence() const;

    // Top-level update by the manager, with this frame's delta.
    void Advance(double dt);
    // Moves to a local time (delay included), as a sequence drives its members.
    void SeekInSequence(double localTime);
    // Back to the start values of the first loop (no callbacks), for sequence restarts.
    void RewindInSequence();

    void Play();
    void Pause();
    void Restart(bool includeDelay);
    // Back to the start values and paused there, as if not yet played (delay again unless told not to).
    void RewindPaused(bool includeDelay);
    void Complete();
    void Kill(bool complete);
    // Kills without callbacks and without touching the target (the target died or the engine ends).
    void KillSilently();
    // Drops the callbacks (and what they capture) once the tween is out of every list.
    virtual void ReleaseCallbacks();
    void Goto(double time, bool andPlay);
    // Applies the start value at once and runs towards the value the target has now.
    virtual bool MakeFrom();

    float EaseValue(float t) const;

protected:
    friend class SequenceCore;
    friend class ::engine::TweenManager;

    // Reads the target's current value(s); called once, when the tween starts after its delay.
    virtual void Startup() = 0;
    // Writes the value for loop `loop` at linear loop progress `t` (0..1, already mirrored for
    // backward yoyo loops). `exact` marks t at a loop end: write the end point itself, not its ease.
    virtual void Evaluate(float t, int loop, bool exact) = 0;
    // A new loop begins (sequences rewind or turn around here).
    virtual void OnLoopBegin(int loop) {}
    // Puts the start values of the first loop back.
    virtual void Rewind() { Evaluate(0.f, 0, true); }
    virtual void OnKilled(bool silently) {}

    bool Fire(const Callback& cb); // false when the tween must stop now (killed or target dead)
    bool EnsureStarted();          // startup + OnStart; false when stopped by it
    bool Backward(int loop) const { return loopType == LoopType::Yoyo && (loop % 2) == 1; }
    void EvaluateLoop(int loop, double position, bool exactEnd);
    bool JumpToEnd(int totalLoops); // writes the end of the last loop and marks it complete; false if stopped
    bool CheckTarget();             // kills silently when the target died
    int EffectiveLoops() const;

    bool startupDone_ = false; // start values captured (by Startup or From)

private:
    const Object* target_ = nullptr;
    std::shared_ptr<ObjectState> targetState_;
    std::shared_ptr<ObjectState> guardState_;
    SequenceCore* owner_ = nullptr;
    int64_t createdFrame_ = 0;
    double delayElapsed_ = 0;
    double position_ = 0;
    int completedLoops_ = 0;
    bool delayDone_ = false;
    bool started_ = false;
    bool playing_ = true;
    bool complete_ = false;
    bool killed_ = false;
};

// Registers a new tween with the current engine's manager.
void Register(const std::shared_ptr<TweenCore>& tween);

template <class C, class... A>
std::shared_ptr<C> Spawn(A&&... args) {
    auto c = std::make_shared<C>(std::forward<A>(args)...);
    Register(c);
    return c;
}

} // namespace detail
} // namespace engine
