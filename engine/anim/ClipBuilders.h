#pragma once
#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"

namespace engine {

// Ready-made clips for toys that bounce, pulse and wiggle. Curves key absolute local values, so
// they suit an object (or a child at `path`) whose rest pose is the given base.

// A clip with no curves: a state that only lasts (and carries events).
std::shared_ptr<AnimationClip> MakeEmptyClip(const std::string& name, float length, bool loop = false);
// Scale base -> peak -> base.
std::shared_ptr<AnimationClip> MakePulseClip(const std::string& name, float duration, float peakScale = 1.15f,
                                             float baseScale = 1, bool loop = true, const std::string& path = {});
// Local y base -> base + height -> base, easing out on the way up and in on the way down.
std::shared_ptr<AnimationClip> MakeBounceClip(const std::string& name, float duration, float height, float baseY = 0,
                                              bool loop = true, const std::string& path = {});
// Rotation about z: 0 -> +angle -> -angle -> 0.
std::shared_ptr<AnimationClip> MakeWiggleClip(const std::string& name, float duration, float angle, bool loop = true,
                                              const std::string& path = {});
// The alpha of `componentType`'s "color" (registered through AnimationBindings) from one value to another.
std::shared_ptr<AnimationClip> MakeFadeClip(const std::string& name, const std::string& componentType, float duration,
                                            float fromAlpha, float toAlpha, const std::string& path = {});

} // namespace engine
