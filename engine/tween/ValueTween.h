#pragma once
#include <functional>

#include "engine/core/Log.h"
#include "engine/tween/TweenCore.h"

namespace engine::detail {

// A tween of one value read and written through a getter and a setter. T needs +, - and * float
// (float, Vec2, Vec3, Color).
template <class T>
class ValueTween : public TweenCore {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    ValueTween(Getter getter, Setter setter, T endValue, float seconds)
        : getter_(std::move(getter)), setter_(std::move(setter)), endInput_(endValue) {
        duration = seconds > 0 ? seconds : 0;
    }

    bool MakeFrom() override {
        if (!CanStartFrom()) return false;
        T now = getter_();
        return StartFrom(relative ? now + endInput_ : endInput_, now);
    }

    bool MakeFromValue(const T& from) {
        if (!CanStartFrom()) return false;
        T now = getter_();
        return StartFrom(relative ? now + from : from, now);
    }

protected:
    // The change a loop makes from a to b (rotations override it to take the short way).
    virtual T Change(const T& a, const T& b) const { return b - a; }

    void Startup() override {
        start_ = getter_();
        end_ = relative ? start_ + endInput_ : endInput_;
        change_ = relative ? endInput_ : Change(start_, end_);
    }

    void Evaluate(float t, int loop, bool exact) override {
        const bool stacked = loopType == LoopType::Incremental && loop > 0;
        T base = stacked ? start_ + change_ * static_cast<float>(loop) : start_;
        if (exact) setter_(t >= 1.f ? (stacked ? base + change_ : end_) : base);
        else setter_(base + change_ * EaseValue(t));
    }

private:
    bool CanStartFrom() {
        if (started() || killed()) {
            Log::Warning("From() must be set before a tween starts; ignored");
            return false;
        }
        return TargetAlive();
    }
    bool StartFrom(const T& from, const T& to) {
        start_ = from;
        end_ = to;
        change_ = Change(from, to);
        startupDone_ = true;
        setter_(from);
        return true;
    }

    Getter getter_;
    Setter setter_;
    T endInput_;
    T start_{}, end_{}, change_{};
};

} // namespace engine::detail
