#pragma once
#include <vector>

namespace engine {

// How a curve gets from one key to the next.
enum class KeyInterpolation {
    Smooth,   // cubic Hermite through the keys' tangents
    Linear,   // straight line to the next key
    Constant, // holds the value until the next key (steps: active flags, sprite indices)
};

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;  // slope arriving at the key
    float outTangent = 0; // slope leaving the key
    KeyInterpolation interpolation = KeyInterpolation::Smooth; // of the segment after this key
};

// A float over time, from sorted keys. Before the first key and after the last the end values hold.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Keys with slopes that make a smooth path through the values (Catmull-Rom style, flat at the ends).
    static AnimationCurve Smooth(const std::vector<std::pair<float, float>>& timeValues);
    static AnimationCurve Linear(const std::vector<std::pair<float, float>>& timeValues);
    static AnimationCurve Constant(const std::vector<std::pair<float, float>>& timeValues);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    // Inserts a key in time order (replaces one at the same time); returns its index.
    int AddKey(const Keyframe& key);
    void SetInterpolation(KeyInterpolation mode);
    // Recomputes tangents of every Smooth key from its neighbours.
    void SmoothTangents();

    float Evaluate(float time) const;
    const std::vector<Keyframe>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }
    float startTime() const { return keys_.empty() ? 0.f : keys_.front().time; }
    float endTime() const { return keys_.empty() ? 0.f : keys_.back().time; }

private:
    std::vector<Keyframe> keys_;
};

} // namespace engine
