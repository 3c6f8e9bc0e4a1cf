#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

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

namespace engine {

struct Vec2;
struct Color;

// A staged clip written key by key: local moves, turns, scales, sprite swaps, colours and active flags
// on child paths ("" is the animated object itself), and events. Keys are (time, value) pairs in seconds;
// each call adds one curve, so several calls on one path key different properties.
//   auto open = KeyframeClip("DoorOpen", 0.6f)
//                   .Rotate("Door", {{0, 0}, {0.4f, 80}})
//                   .Active("Animal", {{0, false}, {0.3f, true}})
//                   .Event(0.3f, "PlaySound", "creak")
//                   .Build();
class KeyframeClip {
public:
    KeyframeClip(std::string name, float length, bool loop = false);

    // Local x and y (z untouched).
    KeyframeClip& Move(const std::string& path, const std::vector<std::pair<float, Vec2>>& keys,
                       KeyInterpolation mode = KeyInterpolation::Smooth);
    // One local axis alone: "x", "y" or "z".
    KeyframeClip& MoveAxis(const std::string& path, const std::string& axis, const std::vector<std::pair<float, float>>& keys,
                           KeyInterpolation mode = KeyInterpolation::Smooth);
    // Degrees about z; values beyond 360 turn on (no shortest way round between keys).
    KeyframeClip& Rotate(const std::string& path, const std::vector<std::pair<float, float>>& degrees,
                         KeyInterpolation mode = KeyInterpolation::Smooth);
    // Uniform x and y scale (z stays 1).
    KeyframeClip& Scale(const std::string& path, const std::vector<std::pair<float, float>>& keys,
                        KeyInterpolation mode = KeyInterpolation::Smooth);
    // Separate x and y scale.
    KeyframeClip& ScaleXY(const std::string& path, const std::vector<std::pair<float, Vec2>>& keys,
                          KeyInterpolation mode = KeyInterpolation::Smooth);
    // The sprite renderer's picture, by sprite name, stepping from key to key.
    KeyframeClip& Sprite(const std::string& path, const std::vector<std::pair<float, std::string>>& names,
                         const std::string& componentType = "SpriteRenderer");
    // A colour property of a registered component type ("SpriteRenderer" by default), all four channels.
    KeyframeClip& Tint(const std::string& path, const std::vector<std::pair<float, Color>>& keys,
                       const std::string& componentType = "SpriteRenderer", KeyInterpolation mode = KeyInterpolation::Linear);
    // The alpha channel alone.
    KeyframeClip& Alpha(const std::string& path, const std::vector<std::pair<float, float>>& keys,
                        const std::string& componentType = "SpriteRenderer", KeyInterpolation mode = KeyInterpolation::Linear);
    // The object's active flag.
    KeyframeClip& Active(const std::string& path, const std::vector<std::pair<float, bool>>& keys);
    KeyframeClip& Event(float time, const std::string& functionName, const std::string& stringParameter = {});
    // Any registered float property, for what the shorthands do not cover.
    KeyframeClip& Curve(const std::string& path, const std::string& componentType, const std::string& property,
                        const std::vector<std::pair<float, float>>& keys, KeyInterpolation mode = KeyInterpolation::Smooth);

    std::shared_ptr<AnimationClip> Build() const { return clip_; }
    operator std::shared_ptr<AnimationClip>() const { return clip_; }

private:
    std::shared_ptr<AnimationClip> clip_;
};

} // namespace engine
