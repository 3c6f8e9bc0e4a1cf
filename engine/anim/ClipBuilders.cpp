/*
 * Builds animation clips in code, either in one call for stock motions or key by key through a
 * chained builder. Each stock function allocates a clip, gives it its curves and length, and
 * returns it as a shared pointer. The builder holds one clip from construction on: its methods
 * split vector and colour keys into float tracks, turn those into curves of the chosen
 * interpolation, pass them to the clip and return the builder. Asking the builder for the result
 * copies the pointer and not the clip, so later calls on the same builder still change a clip
 * already handed out.
 */
#include "engine/anim/ClipBuilders.h"

#include "engine/core/Math.h"

namespace engine {

std::shared_ptr<AnimationClip> MakeEmptyClip(const std::string& name, float length, bool loop) {
    auto clip = std::make_shared<AnimationClip>(name, loop);
    clip->SetLength(length);
    return clip;
}

std::shared_ptr<AnimationClip> MakePulseClip(const std::string& name, float duration, float peakScale, float baseScale,
                                             bool loop, const std::string& path) {
    auto clip = std::make_shared<AnimationClip>(name, loop);
    // First and last keys hold the same scale, so a loop wraps without a jump. With duration 0.5
    // and the default scales the keys are (0, 1), (0.25, 1.15) and (0.5, 1).
    clip->SetLocalScaleCurves(path, AnimationCurve::Smooth({{0, baseScale}, {duration / 2, peakScale}, {duration, baseScale}}));
    clip->SetLength(duration);
    return clip;
}

std::shared_ptr<AnimationClip> MakeBounceClip(const std::string& name, float duration, float height, float baseY,
                                              bool loop, const std::string& path) {
    auto clip = std::make_shared<AnimationClip>(name, loop);
    // Fast off the ground, slow at the top, fast back down: a ball's arc.
    float slope = 4 * height / duration;
    // The slope is that of a parabola through the three keys: height 2 over 1 second is y = 8t(1 -
    // t), which leaves the ground at 8 units per second and peaks at 2 halfway. The end keys carry
    // -slope for arriving and +slope for leaving, so a looped bounce turns round sharply at the
    // ground. Duration must be above zero because the slope divides by it.
    AnimationCurve y({{0, baseY, -slope, slope, KeyInterpolation::Smooth},
                      {duration / 2, baseY + height, 0, 0, KeyInterpolation::Smooth},
                      {duration, baseY, -slope, slope, KeyInterpolation::Smooth}});
    clip->SetCurve(path, "Transform", "localPosition.y", std::move(y));
    clip->SetLength(duration);
    return clip;
}

std::shared_ptr<AnimationClip> MakeWiggleClip(const std::string& name, float duration, float angle, bool loop,
                                              const std::string& path) {
    auto clip = std::make_shared<AnimationClip>(name, loop);
    // The extremes sit at one and three quarters, as in a sine wave. For duration 1 and angle 10
    // that is +10 at 0.25 and -10 at 0.75, with rest at both ends so that loops join.
    clip->SetLocalRotationZ(path, AnimationCurve::Smooth({{0, 0}, {duration / 4, angle}, {duration * 3 / 4, -angle}, {duration, 0}}));
    clip->SetLength(duration);
    return clip;
}

std::shared_ptr<AnimationClip> MakeFadeClip(const std::string& name, const std::string& componentType, float duration,
                                            float fromAlpha, float toAlpha, const std::string& path) {
    // Does not loop, since a repeat would jump from the end alpha back to the start alpha.
    auto clip = std::make_shared<AnimationClip>(name, false);
    clip->SetCurve(path, componentType, "color.a", AnimationCurve::Linear({{0, fromAlpha}, {duration, toAlpha}}));
    clip->SetLength(duration);
    return clip;
}

namespace {

// Any mode other than Linear and Constant falls through to a smooth curve.
AnimationCurve Keys(const std::vector<std::pair<float, float>>& keys, KeyInterpolation mode) {
    switch (mode) {
    case KeyInterpolation::Linear: return AnimationCurve::Linear(keys);
    case KeyInterpolation::Constant: return AnimationCurve::Constant(keys);
    default: return AnimationCurve::Smooth(keys);
    }
}

// Pulls one float out of every key and keeps times and order, so the curves split from one key
// list stay in step with each other.
template <class T, class Get>
std::vector<std::pair<float, float>> Channel(const std::vector<std::pair<float, T>>& keys, Get get) {
    std::vector<std::pair<float, float>> out;
    out.reserve(keys.size());
    for (const auto& [time, value] : keys) out.emplace_back(time, get(value));
    return out;
}

} // namespace

// The length comes from the caller alone; no other method here sets it from its keys.
KeyframeClip::KeyframeClip(std::string name, float length, bool loop)
    : clip_(std::make_shared<AnimationClip>(std::move(name), loop)) {
    clip_->SetLength(length);
}

KeyframeClip& KeyframeClip::Move(const std::string& path, const std::vector<std::pair<float, Vec2>>& keys,
                                 KeyInterpolation mode) {
    clip_->SetCurve(path, "Transform", "localPosition.x", Keys(Channel(keys, [](Vec2 v) { return v.x; }), mode));
    clip_->SetCurve(path, "Transform", "localPosition.y", Keys(Channel(keys, [](Vec2 v) { return v.y; }), mode));
    return *this;
}

// The axis is pasted onto the property name unchecked, so "y" gives "localPosition.y", one of the
// properties that Move keys too.
KeyframeClip& KeyframeClip::MoveAxis(const std::string& path, const std::string& axis,
                                     const std::vector<std::pair<float, float>>& keys, KeyInterpolation mode) {
    clip_->SetCurve(path, "Transform", "localPosition." + axis, Keys(keys, mode));
    return *this;
}

KeyframeClip& KeyframeClip::Rotate(const std::string& path, const std::vector<std::pair<float, float>>& degrees,
                                   KeyInterpolation mode) {
    clip_->SetLocalRotationZ(path, Keys(degrees, mode));
    return *this;
}

KeyframeClip& KeyframeClip::Scale(const std::string& path, const std::vector<std::pair<float, float>>& keys,
                                  KeyInterpolation mode) {
    clip_->SetCurve(path, "Transform", "localScale.x", Keys(keys, mode));
    clip_->SetCurve(path, "Transform", "localScale.y", Keys(keys, mode));
    return *this;
}

KeyframeClip& KeyframeClip::ScaleXY(const std::string& path, const std::vector<std::pair<float, Vec2>>& keys,
                                    KeyInterpolation mode) {
    clip_->SetCurve(path, "Transform", "localScale.x", Keys(Channel(keys, [](Vec2 v) { return v.x; }), mode));
    clip_->SetCurve(path, "Transform", "localScale.y", Keys(Channel(keys, [](Vec2 v) { return v.y; }), mode));
    return *this;
}

// Names cannot be blended, so they skip the float curves and take no interpolation mode.
KeyframeClip& KeyframeClip::Sprite(const std::string& path, const std::vector<std::pair<float, std::string>>& names,
                                   const std::string& componentType) {
    std::vector<TextKey> keys;
    keys.reserve(names.size());
    for (const auto& [time, name] : names) keys.push_back({time, name});
    clip_->SetTextCurve(path, componentType, "sprite", std::move(keys));
    return *this;
}

KeyframeClip& KeyframeClip::Tint(const std::string& path, const std::vector<std::pair<float, Color>>& keys,
                                 const std::string& componentType, KeyInterpolation mode) {
    clip_->SetCurve(path, componentType, "color.r", Keys(Channel(keys, [](Color c) { return c.r; }), mode));
    clip_->SetCurve(path, componentType, "color.g", Keys(Channel(keys, [](Color c) { return c.g; }), mode));
    clip_->SetCurve(path, componentType, "color.b", Keys(Channel(keys, [](Color c) { return c.b; }), mode));
    clip_->SetCurve(path, componentType, "color.a", Keys(Channel(keys, [](Color c) { return c.a; }), mode));
    return *this;
}

// Writes the same "color.a" property as Tint, so the two overlap when used on one path and
// component.
KeyframeClip& KeyframeClip::Alpha(const std::string& path, const std::vector<std::pair<float, float>>& keys,
                                  const std::string& componentType, KeyInterpolation mode) {
    clip_->SetCurve(path, componentType, "color.a", Keys(keys, mode));
    return *this;
}

KeyframeClip& KeyframeClip::Active(const std::string& path, const std::vector<std::pair<float, bool>>& keys) {
    clip_->SetActiveCurve(path, keys);
    return *this;
}

KeyframeClip& KeyframeClip::Event(float time, const std::string& functionName, const std::string& stringParameter) {
    clip_->AddEvent(time, functionName, stringParameter);
    return *this;
}

KeyframeClip& KeyframeClip::Curve(const std::string& path, const std::string& componentType, const std::string& property,
                                  const std::vector<std::pair<float, float>>& keys, KeyInterpolation mode) {
    clip_->SetCurve(path, componentType, property, Keys(keys, mode));
    return *this;
}

} // namespace engine
