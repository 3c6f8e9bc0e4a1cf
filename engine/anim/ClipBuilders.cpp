#include "engine/anim/ClipBuilders.h"

namespace engine {

std::shared_ptr<AnimationClip> MakeEmptyClip(const std::string& name, float length, bool loop) {
    auto clip = std::make_shared<AnimationClip>(name, loop);
    clip->SetLength(length);
    return clip;
}

std::shared_ptr<AnimationClip> MakePulseClip(const std::string& name, float duration, float peakScale, float baseScale,
                                             bool loop, const std::string& path) {
    auto clip = std::make_shared<AnimationClip>(name, loop);
    clip->SetLocalScaleCurves(path, AnimationCurve::Smooth({{0, baseScale}, {duration / 2, peakScale}, {duration, baseScale}}));
    clip->SetLength(duration);
    return clip;
}

std::shared_ptr<AnimationClip> MakeBounceClip(const std::string& name, float duration, float height, float baseY,
                                              bool loop, const std::string& path) {
    auto clip = std::make_shared<AnimationClip>(name, loop);
    // Fast off the ground, slow at the top, fast back down: a ball's arc.
    float slope = 4 * height / duration;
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
    clip->SetLocalRotationZ(path, AnimationCurve::Smooth({{0, 0}, {duration / 4, angle}, {duration * 3 / 4, -angle}, {duration, 0}}));
    clip->SetLength(duration);
    return clip;
}

std::shared_ptr<AnimationClip> MakeFadeClip(const std::string& name, const std::string& componentType, float duration,
                                            float fromAlpha, float toAlpha, const std::string& path) {
    auto clip = std::make_shared<AnimationClip>(name, false);
    clip->SetCurve(path, componentType, "color.a", AnimationCurve::Linear({{0, fromAlpha}, {duration, toAlpha}}));
    clip->SetLength(duration);
    return clip;
}

} // namespace engine
