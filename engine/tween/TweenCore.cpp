/*
 * Keeps the clock, loop count, callbacks and life of one tween, leaving the values themselves to
 * Startup and Evaluate. Advance moves a top-level tween by frame deltas, while SeekInSequence
 * places a sequence member at an absolute local time; both start it through EnsureStarted and
 * write through EvaluateLoop. While running, position_ is the time inside the current loop and
 * completedLoops_ is that loop's index. Callbacks may kill the tween or its target, so the code
 * checks killed_ or Fire's result before going on.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine::detail {
namespace {

// A throwing callback is logged and the tween carries on as if it had returned, so the manager's
// update loop is not cut short.
void Invoke(const TweenCore::Callback& cb) {
    try {
        cb();
    } catch (const std::exception& e) {
        Log::Error(std::string("A tween callback failed: ") + e.what());
    } catch (...) {
        Log::Error("A tween callback failed");
    }
}
} // namespace

TweenCore::TweenCore() : createdFrame_(Time::frameCount()) {}
TweenCore::~TweenCore() = default;

void TweenCore::SetTarget(const Object* target) {
    target_ = target;
    // The shared state outlives the object, so liveness can be asked after target_ has gone stale.
    targetState_ = target ? target->State() : nullptr;
}

void TweenCore::Guard(const Object* accessed) { guardState_ = accessed ? accessed->State() : nullptr; }

int TweenCore::EffectiveLoops() const { return loops < 0 ? -1 : std::max(1, loops); }

double TweenCore::Elapsed(bool includeLoops) const {
    // Completion resets position_ to 0, so a finished tween answers from its settings instead.
    if (complete_) return includeLoops ? FullDuration() : duration;
    return includeLoops ? position_ + double(completedLoops_) * duration : position_;
}

double TweenCore::FullDuration() const {
    int n = EffectiveLoops();
    return n < 0 ? std::numeric_limits<double>::infinity() : double(duration) * n;
}

// Endless loops count as one here. With delay 0.5, duration 2 and 3 loops the span is 6.5.
double TweenCore::SpanInSequence() const { return double(delay) + double(duration) * std::max(1, loops); }

float TweenCore::EaseValue(float t) const { return customEase ? customEase(t) : EvaluateEase(ease, t, overshoot, period); }

bool TweenCore::Fire(const Callback& cb) {
    if (!cb) return !killed_;
    Invoke(cb);
    // The callback may have destroyed the target, so liveness is checked again.
    return CheckTarget() && !killed_;
}

bool TweenCore::EnsureStarted() {
    if (started_) return true;
    // Set before the hooks run, so a control call made inside onStart does not start the tween
    // twice.
    started_ = true;
    if (!startupDone_) {
        startupDone_ = true;
        Startup();
    }
    OnLoopBegin(0);
    return Fire(onStart);
}

void TweenCore::EvaluateLoop(int loop, double position, bool exactEnd) {
    if (!CheckTarget()) return;
    bool back = Backward(loop);
    if (exactEnd) {
        Evaluate(back ? 0.f : 1.f, loop, true);
        return;
    }
    float t = duration > 0 ? static_cast<float>(position / duration) : 1.f;
    // In a yoyo tween of 2 s, loop 1 at 0.5 s has t = 0.25 and is written at 0.75.
    Evaluate(back ? 1.f - t : t, loop, false);
}

bool TweenCore::JumpToEnd(int total) {
    // Loops in between are skipped: from loop 0 of 3, only loop 2 begins, then completedLoops_
    // becomes 3.
    if (completedLoops_ != total - 1) {
        completedLoops_ = total - 1;
        OnLoopBegin(total - 1);
        if (killed_) return false;
    }
    EvaluateLoop(total - 1, duration, true);
    if (killed_) return false;
    completedLoops_ = total;
    position_ = 0;
    complete_ = true;
    return true;
}

bool TweenCore::CheckTarget() {
    if (TargetAlive()) return true;
    KillSilently();
    return false;
}

void TweenCore::Advance(double dt) {
    if (killed_ || !playing_ || complete_) return;
    if (!CheckTarget()) return;
    if (!delayDone_) {
        delayElapsed_ += dt;
        if (delayElapsed_ < delay - kTimeEpsilon) return;
        // Time beyond the delay goes to the first loop: with delay 0.05 and steps of 0.02, the
        // third step starts the tween 0.01 in.
        dt = std::max(0.0, delayElapsed_ - delay);
        delayDone_ = true;
    }
    if (!EnsureStarted()) return;
    position_ += dt;
    const int total = EffectiveLoops();
    // One step may cross several loops: 1.2 s into a fresh tween of 3 loops of 0.5 s ends two of
    // them and shows the third at 0.2.
    for (;;) {
        if (duration > 0 && position_ < duration - kTimeEpsilon) {
            EvaluateLoop(completedLoops_, position_, false);
            break;
        }
        EvaluateLoop(completedLoops_, duration, true);
        if (killed_) return;
        position_ = duration > 0 ? std::max(0.0, position_ - duration) : 0.0;
        ++completedLoops_;
        if (total >= 0 && completedLoops_ >= total) {
            // Set before the callbacks, so a Restart from one of them can clear it again.
            complete_ = true;
            position_ = 0;
            if (!Fire(onUpdate) || !Fire(onStepComplete) || !Fire(onComplete)) return;
            if (autoKill && !owner_ && complete_) Kill(false); // not when OnComplete restarted it
            return;
        }
        if (!Fire(onStepComplete)) return;
        OnLoopBegin(completedLoops_);
        if (killed_) return;
        // A loop that ends on this frame shows its end value until the next one; instantaneous
        // endless loops run one loop a frame.
        if (duration <= 0 || position_ <= kTimeEpsilon) break;
    }
    Fire(onUpdate);
}

void TweenCore::SeekInSequence(double localTime) {
    if (killed_) return;
    if (!CheckTarget()) return;
    double t = localTime - delay;
    if (t < -kTimeEpsilon) {
        // Sought back to before its delay ended, a member that has moved returns to its start
        // values.
        if (started_ && (position_ > 0 || completedLoops_ > 0 || complete_)) RewindInSequence();
        return;
    }
    t = std::max(0.0, t);
    delayDone_ = true;
    if (!EnsureStarted()) return;
    const int total = std::max(1, loops);
    if (t >= double(duration) * total - kTimeEpsilon) {
        if (complete_) return;
        if (JumpToEnd(total) && Fire(onUpdate) && Fire(onStepComplete)) Fire(onComplete);
        return;
    }
    int k = duration > 0 ? std::min(total - 1, static_cast<int>(t / duration)) : 0;
    if (complete_) {
        complete_ = false;
        // Completion left this one past the last loop; stepping it back keeps a seek into that
        // loop from counting as a loop change.
        completedLoops_ = total - 1;
    }
    if (k != completedLoops_) {
        bool forward = k > completedLoops_;
        completedLoops_ = k;
        // Raised once even when the seek skips several loops, and not when it goes backwards.
        if (forward && !Fire(onStepComplete)) return;
        OnLoopBegin(k);
        if (killed_) return;
    }
    position_ = t - double(k) * duration;
    EvaluateLoop(k, position_, false);
    if (killed_) return;
    Fire(onUpdate);
}

void TweenCore::RewindInSequence() {
    if (!started_ || killed_) return;
    if (!CheckTarget()) return;
    completedLoops_ = 0;
    position_ = 0;
    complete_ = false;
    Rewind();
}

void TweenCore::Play() {
    if (!killed_) playing_ = true;
}

void TweenCore::Pause() { playing_ = false; }

void TweenCore::Restart(bool includeDelay) {
    if (killed_) return;
    if (!CheckTarget()) return;
    complete_ = false;
    playing_ = true;
    position_ = 0;
    delayElapsed_ = 0;
    delayDone_ = !includeDelay || delay <= 0;
    // started_ stays set, so the captured start values are reused and onStart is not raised again.
    // An unstarted tween has nothing to rewind.
    if (started_) {
        completedLoops_ = 0;
        Rewind();
    }
}

void TweenCore::RewindPaused(bool includeDelay) {
    // A restart that stays paused at the start: nothing is evaluated past time 0 in between.
    if (killed_) return;
    Restart(includeDelay);
    playing_ = false;
}

void TweenCore::Complete() {
    if (killed_ || complete_) return;
    if (!CheckTarget()) return;
    const int total = EffectiveLoops();
    if (total < 0) return; // endless loops have no end to go to
    delayDone_ = true;
    // Unlike the end reached in Advance, this raises neither onUpdate nor onStepComplete.
    if (!EnsureStarted() || !JumpToEnd(total) || !Fire(onComplete)) return;
    if (autoKill && !owner_ && complete_) Kill(false); // not when OnComplete restarted it
}

void TweenCore::Kill(bool complete) {
    if (killed_) return;
    if (!CheckTarget()) return;
    if (complete) Complete();
    // Complete may already have killed the tween through autoKill; stopping here keeps onKill from
    // being raised twice.
    if (killed_) return;
    killed_ = true;
    playing_ = false;
    OnKilled(false);
    if (onKill) Invoke(onKill);
}

void TweenCore::KillSilently() {
    if (killed_) return;
    killed_ = true;
    playing_ = false;
    OnKilled(true);
}

void TweenCore::ReleaseCallbacks() {
    onStart = onUpdate = onStepComplete = onComplete = onKill = nullptr;
    customEase = nullptr;
}

void TweenCore::Goto(double time, bool andPlay) {
    if (killed_) return;
    if (!CheckTarget()) return;
    delayDone_ = true;
    if (!EnsureStarted()) return;
    const int total = EffectiveLoops();
    if (total >= 0 && time >= FullDuration() - kTimeEpsilon) {
        playing_ = andPlay;
        Complete();
        return;
    }
    time = std::max(0.0, time);
    // Time spans all loops and leaves out the delay: with duration 2 and 4 loops, time 5 gives
    // loop 2 at position 1.
    int k = duration > 0 ? static_cast<int>(time / duration) : 0;
    if (total >= 0) k = std::min(k, total - 1);
    complete_ = false;
    if (k != completedLoops_) {
        completedLoops_ = k;
        OnLoopBegin(k);
        if (killed_) return;
    }
    position_ = time - double(k) * duration;
    playing_ = andPlay;
    EvaluateLoop(k, position_, false);
    if (killed_) return;
    Fire(onUpdate);
}

bool TweenCore::MakeFrom() {
    // Reached by subclasses that do not override MakeFrom; nothing is captured, so the tween still
    // runs forwards.
    Log::Warning("This kind of tween cannot run from its end value; From() ignored");
    return false;
}

} // namespace engine::detail
