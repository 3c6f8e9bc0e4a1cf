#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "engine/tween/TweenCore.h"
#include "engine/tween/ValueTween.h"

namespace engine {

// The controls shared by tween and sequence handles. Setters return the handle, so calls chain:
//   DoMove(t, {1, 2, 0}, 0.5f).SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete([] { ... });
// An empty handle ignores every call. Settings take effect when the tween starts (after its delay).
template <class Self>
class TweenHandle {
public:
    using Callback = std::function<void()>;

    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

    explicit operator bool() const { return core_ != nullptr; }
    bool operator==(const TweenHandle& o) const { return core_ == o.core_; }

    Self SetDelay(float seconds) { if (core_) core_->delay = std::max(0.f, seconds); return self(); }
    // `overshootOrAmplitude`: the Back overshoot, the Elastic amplitude or the Flash count.
    Self SetEase(Ease ease, float overshootOrAmplitude = kEaseDefaultParam, float period = 0.f) {
        if (core_) {
            core_->ease = ease;
            core_->overshoot = overshootOrAmplitude;
            core_->period = period;
            core_->customEase = nullptr;
        }
        return self();
    }
    Self SetEase(EaseFunction curve) { if (core_) core_->customEase = std::move(curve); return self(); }
    // loops: -1 runs without end; 0 and 1 both mean once.
    Self SetLoops(int loops, LoopType type = LoopType::Restart) {
        if (core_) {
            core_->loops = loops < 0 ? -1 : loops;
            core_->loopType = type;
        }
        return self();
    }
    // true: runs on unscaled time, so it plays on while the time scale is 0.
    Self SetUpdate(bool unscaledTime) { if (core_) core_->unscaled = unscaledTime; return self(); }
    // The end value counts from the start value (move by, not move to).
    Self SetRelative(bool relative = true) { if (core_) core_->relative = relative; return self(); }
    Self SetId(int id) { if (core_) { core_->hasIntId = true; core_->intId = id; } return self(); }
    Self SetId(std::string id) { if (core_) core_->stringId = std::move(id); return self(); }
    // Binds the tween to an object: it dies silently with it, and Tweens::Kill(target) finds it.
    Self SetTarget(const Object* target) { if (core_) core_->SetTarget(target); return self(); }
    // false keeps a finished tween alive, so it can be restarted.
    Self SetAutoKill(bool autoKill) { if (core_) core_->autoKill = autoKill; return self(); }

    // OnStart: first step after the delay. OnUpdate: every step. OnStepComplete: end of each loop.
    // OnComplete: end of the last loop. OnKill: when killed (also after completion, with auto-kill).
    Self OnStart(Callback cb) { if (core_) core_->onStart = std::move(cb); return self(); }
    Self OnUpdate(Callback cb) { if (core_) core_->onUpdate = std::move(cb); return self(); }
    Self OnStepComplete(Callback cb) { if (core_) core_->onStepComplete = std::move(cb); return self(); }
    Self OnComplete(Callback cb) { if (core_) core_->onComplete = std::move(cb); return self(); }
    Self OnKill(Callback cb) { if (core_) core_->onKill = std::move(cb); return self(); }

    // Runs from the end value back to the value the target has now; the end value is applied at
    // once. Set it last (after SetRelative).
    Self From() { if (core_) core_->MakeFrom(); return self(); }
    // Runs from `value` to the value the target has now; `value` is applied at once.
    template <class T>
    Self From(const T& value) {
        if (auto* v = dynamic_cast<detail::ValueTween<T>*>(core_.get())) v->MakeFromValue(value);
        else if (core_) Log::Warning("From(value) with a value of another type than the tween's; ignored");
        return self();
    }

    void Play() { if (core_) core_->Play(); }
    void Pause() { if (core_) core_->Pause(); }
    void TogglePause() { if (core_) (core_->playing() ? core_->Pause() : core_->Play()); }
    void Restart(bool includeDelay = true) { if (core_) core_->Restart(includeDelay); }
    // To the start values, paused; Play goes on from there.
    void Rewind(bool includeDelay = true) { if (core_) core_->RewindPaused(includeDelay); }
    // Jumps to the end and runs OnComplete; no effect on endless loops.
    void Complete() { if (core_) core_->Complete(); }
    void Kill(bool complete = false) { if (core_) core_->Kill(complete); }
    // Jumps to `seconds` of play (delay excluded, loops included).
    void Goto(float seconds, bool andPlay = false) { if (core_) core_->Goto(seconds, andPlay); }

    bool IsActive() const { return core_ && !core_->killed() && core_->TargetAlive(); }
    bool IsPlaying() const { return IsActive() && core_->playing() && !core_->complete(); }
    bool IsComplete() const { return core_ && core_->complete(); }
    float Elapsed(bool includeLoops = true) const { return core_ ? static_cast<float>(core_->Elapsed(includeLoops)) : 0.f; }
    float Duration(bool includeLoops = false) const {
        if (!core_) return 0.f;
        return includeLoops ? static_cast<float>(core_->FullDuration()) : core_->duration;
    }
    float Delay() const { return core_ ? core_->delay : 0.f; }
    int CompletedLoops() const { return core_ ? core_->completedLoops() : 0; }
    const Object* Target() const { return core_ ? core_->target() : nullptr; }

    detail::TweenCore* core() const { return core_.get(); }
    const std::shared_ptr<detail::TweenCore>& shared() const { return core_; }

protected:
    Self self() const { return static_cast<const Self&>(*this); }
    std::shared_ptr<detail::TweenCore> core_;
};

// Handle to a running tween (or a sequence, seen as a tween). Copies share the tween.
class Tween : public TweenHandle<Tween> {
public:
    using TweenHandle::TweenHandle;
};

} // namespace engine
