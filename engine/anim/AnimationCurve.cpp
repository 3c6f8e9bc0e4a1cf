/*
 * Keeps keys sorted by time and interpolates between the two around a requested time. The
 * factories build keys from time and value pairs and derive tangents, which Evaluate then uses for
 * Smooth segments. Changing a key through AddKey leaves neighbouring tangents as they were, so
 * call SmoothTangents afterwards if they should follow.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>

namespace engine {

// Tangents are kept as given. Keys at equal times keep their order, which allows a jump: inside
// the curve, Evaluate takes the later one from that moment on.
AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

namespace {
AnimationCurve FromPairs(const std::vector<std::pair<float, float>>& tv, KeyInterpolation mode) {
    std::vector<Keyframe> keys;
    keys.reserve(tv.size());
    for (auto [t, v] : tv) keys.push_back({t, v, 0, 0, mode});
    AnimationCurve c(std::move(keys));
    // Done for Linear and Constant too, so the tangents are filled in for any mode.
    c.SmoothTangents();
    return c;
}
} // namespace

AnimationCurve AnimationCurve::Smooth(const std::vector<std::pair<float, float>>& tv) {
    return FromPairs(tv, KeyInterpolation::Smooth);
}
AnimationCurve AnimationCurve::Linear(const std::vector<std::pair<float, float>>& tv) {
    return FromPairs(tv, KeyInterpolation::Linear);
}
AnimationCurve AnimationCurve::Constant(const std::vector<std::pair<float, float>>& tv) {
    return FromPairs(tv, KeyInterpolation::Constant);
}
// Zero slope at both ends gives a slow start and stop: from 0 to 10 over one second, a quarter of
// the way in gives about 1.56 and halfway gives 5.
AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0, KeyInterpolation::Smooth}, {t1, v1, 0, 0, KeyInterpolation::Smooth}});
}

int AnimationCurve::AddKey(const Keyframe& key) {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    // Times must match exactly to replace a key; a tiny difference inserts a second one. The
    // returned index shifts when an earlier key is inserted later.
    if (it != keys_.end() && it->time == key.time) {
        *it = key;
    } else {
        it = keys_.insert(it, key);
    }
    return static_cast<int>(it - keys_.begin());
}

void AnimationCurve::SetInterpolation(KeyInterpolation mode) {
    for (auto& k : keys_) k.interpolation = mode;
    SmoothTangents();
}

// Overwrites tangents whatever a key's mode, including ones set by hand, because a Smooth segment
// also reads the inTangent of the key it leads to. Keys (0,0), (1,2), (4,6) give the middle one a
// slope of 6 / 4 = 1.5, and the ends 0.
void AnimationCurve::SmoothTangents() {
    size_t n = keys_.size();
    for (size_t i = 0; i < n; ++i) {
        Keyframe& k = keys_[i];
        float slope = 0;
        // A key that repeats its neighbour's value starts or ends a hold: flat, so the hold stays put
        // instead of bulging past the value.
        bool holds = (i > 0 && keys_[i - 1].value == k.value) || (i + 1 < n && keys_[i + 1].value == k.value);
        if (i > 0 && i + 1 < n && !holds) {
            float dt = keys_[i + 1].time - keys_[i - 1].time;
            slope = dt > 0 ? (keys_[i + 1].value - keys_[i - 1].value) / dt : 0;
        }
        k.inTangent = k.outTangent = slope;
    }
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // Finds the first key after `time`, so the key before it starts the segment and `s` runs from
    // 0 up to, but not including, 1.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    float span = b.time - a.time;
    if (span <= 0) return b.value;
    float s = (time - a.time) / span;
    // The earlier key's mode rules the whole segment.
    switch (a.interpolation) {
    case KeyInterpolation::Constant:
        return a.value;
    case KeyInterpolation::Linear:
        return a.value + (b.value - a.value) * s;
    case KeyInterpolation::Smooth:
        break;
    }
    // A flat hold gives its value exactly, not a sum of weights that rounds differently every frame.
    if (a.value == b.value && a.outTangent == 0 && b.inTangent == 0) return a.value;
    // Hermite weights: h00 and h01 blend the values, h10 and h11 the slopes. Tangents are per
    // second while `s` runs over 0..1, so they are scaled by `span`.
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

} // namespace engine
