/*
 * Stores keyed float curves, text curves and events under bindings, and answers time questions
 * about them. The setters replace the keys of an existing binding or append a new one, while
 * AddEvent keeps events sorted. When no explicit length is set, length() is derived from those
 * three lists, and both time wrapping and event crossing depend on a length. EventsCrossed works
 * on unwrapped, growing time, so it needs the raw local time and not the result of WrapClipTime.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

// Scans for the last key at or before `time`. A time before the first key still gives the first
// value, and of several keys at one time the last wins. The pointer refers into `keys`, so it dies
// when they are changed.
const std::string* TextCurve::Evaluate(float time) const {
    if (keys.empty()) return nullptr;
    const TextKey* best = &keys.front();
    for (const TextKey& k : keys) {
        if (k.time > time) break;
        best = &k;
    }
    return &best->value;
}

// An explicit length of zero or less counts as unset. Otherwise the latest end wins: curves ending
// at 1 and an event at 1.5 give 1.5, so an event after the last key is still within the clip.
float AnimationClip::length() const {
    if (length_ > 0) return length_;
    float end = 0;
    for (auto& c : curves_) end = std::max(end, c.curve.endTime());
    for (auto& c : textCurves_)
        if (!c.keys.empty()) end = std::max(end, c.keys.back().time);
    for (auto& e : events_) end = std::max(end, e.time);
    return end;
}

WrapMode AnimationClip::EffectiveWrapMode() const {
    if (wrapMode != WrapMode::Default) return wrapMode;
    return loop ? WrapMode::Loop : WrapMode::Once;
}

// A binding that exists keeps its index and only gets new keys, which is why AnimationPose can
// detect added curves by count alone. The returned reference is good until another curve is
// appended, since that may move the vector's storage.
FloatCurve& AnimationClip::SetCurve(const std::string& path, const std::string& type, const std::string& property,
                                    AnimationCurve curve) {
    CurveBinding b{path, type, property};
    for (auto& c : curves_)
        if (c.binding == b) {
            c.curve = std::move(curve);
            return c;
        }
    curves_.push_back({std::move(b), std::move(curve)});
    return curves_.back();
}

TextCurve& AnimationClip::SetTextCurve(const std::string& path, const std::string& type, const std::string& property,
                                       std::vector<TextKey> keys) {
    // Evaluate stops at the first later key and length() reads the last one, so both need sorted
    // keys. The stable sort keeps the given order among equal times.
    std::stable_sort(keys.begin(), keys.end(), [](const TextKey& a, const TextKey& b) { return a.time < b.time; });
    CurveBinding b{path, type, property};
    for (auto& c : textCurves_)
        if (c.binding == b) {
            c.keys = std::move(keys);
            return c;
        }
    textCurves_.push_back({std::move(b), std::move(keys)});
    return textCurves_.back();
}

void AnimationClip::SetLocalPositionCurves(const std::string& path, const AnimationCurve* x, const AnimationCurve* y,
                                           const AnimationCurve* z) {
    // A null axis is left alone: a curve set for it earlier stays in the clip.
    if (x) SetCurve(path, "Transform", "localPosition.x", *x);
    if (y) SetCurve(path, "Transform", "localPosition.y", *y);
    if (z) SetCurve(path, "Transform", "localPosition.z", *z);
}

void AnimationClip::SetLocalScaleCurves(const std::string& path, const AnimationCurve& uniform) {
    SetCurve(path, "Transform", "localScale.x", uniform);
    SetCurve(path, "Transform", "localScale.y", uniform);
    SetCurve(path, "Transform", "localScale.z", uniform);
}

void AnimationClip::SetLocalRotationZ(const std::string& path, const AnimationCurve& degrees) {
    SetCurve(path, "Transform", "localEulerAngles.z", degrees);
}

// Stores on as 1 and off as 0 with Constant keys, so sampling yields no values between them.
void AnimationClip::SetActiveCurve(const std::string& path, const std::vector<std::pair<float, bool>>& keys) {
    std::vector<std::pair<float, float>> tv;
    for (auto [t, on] : keys) tv.emplace_back(t, on ? 1.f : 0.f);
    SetCurve(path, "GameObject", "active", AnimationCurve::Constant(tv));
}

void AnimationClip::AddEvent(AnimationEvent e) {
    // upper_bound places the new event after those with the same time, so events at one time keep
    // the order they were added in. Inserting may move the others, which invalidates pointers
    // obtained from EventsCrossed.
    auto it = std::upper_bound(events_.begin(), events_.end(), e.time,
                               [](float t, const AnimationEvent& x) { return t < x.time; });
    events_.insert(it, std::move(e));
}

void AnimationClip::AddEvent(float time, const std::string& functionName, const std::string& stringParameter) {
    AnimationEvent e;
    e.time = time;
    e.functionName = functionName;
    e.args.stringParameter = stringParameter;
    // The clip and time fields of `args` stay unset here; SendAnimationEvent fills them in its own
    // copy.
    AddEvent(std::move(e));
}

// Default is clamped like Once because the clip's loop flag isn't known here; pass the result of
// EffectiveWrapMode to have it honoured. An empty clip samples at 0, which also keeps a zero
// length out of the wrapping calls.
float WrapClipTime(float t, float length, WrapMode mode) {
    if (length <= 0) return 0;
    switch (mode) {
    case WrapMode::Loop:
        return mathf::Repeat(t, length);
    case WrapMode::PingPong:
        return mathf::PingPong(t, length);
    default:
        return mathf::Clamp(t, 0.f, length);
    }
}

// Lays each event out on the unwrapped timeline, once per pass, and keeps the times inside the
// move. With Loop, length 2 and an event at 0.5, going from 1.9 to 2.6 tests 0.5, 2.5 and 4.5 and
// reports the one at 2.5. The returned pointers refer into the clip, which must outlive them
// unchanged.
std::vector<const AnimationEvent*> EventsCrossed(const AnimationClip& clip, float from, float to, bool includeFrom,
                                                 WrapMode mode) {
    std::vector<const AnimationEvent*> out;
    const auto& events = clip.events();
    if (events.empty()) return out;
    const bool forward = to >= from;
    const float lo = std::min(from, to), hi = std::max(from, to);
    // The end nearer `from` is open unless asked for; the end reached this frame is closed.
    auto inside = [&](float t) {
        // Consecutive frames share a border, so leaving the start open makes an event exactly on
        // it fire in the frame that reaches it and not again in the next. With `from` equal to
        // `to`, nothing matches unless includeFrom is set.
        bool loOk = forward ? (includeFrom ? t >= lo : t > lo) : t >= lo;
        bool hiOk = forward ? t <= hi : (includeFrom ? t <= hi : t < hi);
        return loOk && hiOk;
    };
    struct Hit {
        float at;
        size_t order;
        const AnimationEvent* e;
    };
    std::vector<Hit> hits;
    const float length = clip.length();
    if (mode == WrapMode::Default) mode = clip.EffectiveWrapMode();
    // A zero length never repeats, which keeps `period` from being a zero divisor below.
    const bool repeats = length > 0 && (mode == WrapMode::Loop || mode == WrapMode::PingPong);
    constexpr long kMaxPasses = 64; // a huge jump does not fire thousands of passes
    for (size_t i = 0; i < events.size(); ++i) {
        const AnimationEvent& e = events[i];
        if (!repeats) {
            if (e.time >= 0 && e.time <= std::max(length, 0.f) && inside(e.time)) hits.push_back({e.time, i, &e});
            continue;
        }
        float period = mode == WrapMode::Loop ? length : 2 * length;
        long k1 = static_cast<long>(std::floor(hi / period)) + 1;
        // Starting one pass early catches an event at the very end of a pass: with Loop, length 2
        // and `lo` at 2, an event at time 2 belongs to pass 0, not pass 1. When the limit applies,
        // the passes nearest `hi` are kept.
        long k0 = std::max({0L, static_cast<long>(std::floor(lo / period)) - 1, k1 - kMaxPasses});
        for (long k = k0; k <= k1; ++k) {
            float base = static_cast<float>(k) * period;
            float a = base + e.time;
            if (a >= 0 && inside(a)) hits.push_back({a, i, &e});
            if (mode == WrapMode::PingPong) {
                // The way back meets the event mirrored about the turn: length 2 and time 0.5 give
                // 0.5 and 3.5. An event at the turn itself has both times equal and counts once.
                float b = base + 2 * length - e.time;
                if (b != a && b >= 0 && inside(b)) hits.push_back({b, i, &e});
            }
        }
    }
    // Hits were gathered event by event, so passes are still mixed. Equal times follow the clip's
    // order in both directions of play.
    std::stable_sort(hits.begin(), hits.end(), [&](const Hit& a, const Hit& b) {
        if (a.at != b.at) return forward ? a.at < b.at : a.at > b.at;
        return a.order < b.order;
    });
    out.reserve(hits.size());
    for (auto& h : hits) out.push_back(h.e);
    return out;
}

} // namespace engine
