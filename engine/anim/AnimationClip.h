#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"

namespace engine {

class AnimationClip;

// What a clip animates: `path` is a child path from the animated object ("" for itself, "Arm/Hand"),
// `componentType` and `property` name an entry of AnimationBindings ("Transform", "localPosition.x").
struct CurveBinding {
    std::string path;
    std::string componentType;
    std::string property;
    bool operator==(const CurveBinding&) const = default;
};

struct FloatCurve {
    CurveBinding binding;
    AnimationCurve curve;
};

struct TextKey {
    float time = 0;
    std::string value;
};

// Named values (sprite names) that step from key to key.
struct TextCurve {
    CurveBinding binding;
    std::vector<TextKey> keys; // sorted by time
    const std::string* Evaluate(float time) const;
};

// Handed to the receiver of an animation event.
struct AnimationEventArgs {
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
    const AnimationClip* clip = nullptr;
    float time = 0; // the event's time in the clip
};

// At `time` seconds into the clip, `functionName` is sent to the animated object's components
// (see IAnimationEventReceiver).
struct AnimationEvent {
    float time = 0;
    std::string functionName;
    AnimationEventArgs args;
};

enum class WrapMode {
    Default,      // the clip's loop flag decides (Loop or Once)
    Once,         // plays to the end and stops
    Loop,
    PingPong,     // forwards then backwards
    ClampForever, // plays to the end and holds the last pose, still "playing"
};

// Keyframed values of an object and its children over time, with events. Shared, immutable once
// playing: several animators may play the same clip.
class AnimationClip {
public:
    AnimationClip() = default;
    explicit AnimationClip(std::string clipName, bool looping = false) : name(std::move(clipName)), loop(looping) {}

    std::string name;
    bool loop = false;
    WrapMode wrapMode = WrapMode::Default;
    float frameRate = 60;
    // The most new poses an animator shows of this clip a second (0: one every frame). A looping
    // idle motion drawn at half the display's rate looks as smooth and redraws half as often; a
    // change of state still shows at once.
    float posesPerSecond = 0;

    // Seconds: the explicit length when one was set, else the last key or event.
    float length() const;
    void SetLength(float seconds) { length_ = seconds; }
    WrapMode EffectiveWrapMode() const;

    FloatCurve& SetCurve(const std::string& path, const std::string& componentType, const std::string& property,
                         AnimationCurve curve);
    TextCurve& SetTextCurve(const std::string& path, const std::string& componentType, const std::string& property,
                            std::vector<TextKey> keys);
    // Shorthands for the transform and the active flag.
    void SetLocalPositionCurves(const std::string& path, const AnimationCurve* x, const AnimationCurve* y,
                                const AnimationCurve* z = nullptr);
    void SetLocalScaleCurves(const std::string& path, const AnimationCurve& uniform);
    void SetLocalRotationZ(const std::string& path, const AnimationCurve& degrees);
    void SetActiveCurve(const std::string& path, const std::vector<std::pair<float, bool>>& keys);

    void AddEvent(AnimationEvent e);
    void AddEvent(float time, const std::string& functionName, const std::string& stringParameter = {});

    const std::vector<FloatCurve>& curves() const { return curves_; }
    const std::vector<TextCurve>& textCurves() const { return textCurves_; }
    const std::vector<AnimationEvent>& events() const { return events_; } // sorted by time

private:
    std::vector<FloatCurve> curves_;
    std::vector<TextCurve> textCurves_;
    std::vector<AnimationEvent> events_;
    float length_ = 0;
};

using ClipPtr = std::shared_ptr<const AnimationClip>;

// Where a clip's local time `t` (seconds since its start, growing) samples, by wrap mode.
float WrapClipTime(float t, float length, WrapMode mode);

// The events of a clip whose time is crossed when its growing local time moves from `from` to `to`,
// in the order they are met. `includeFrom` also takes an event exactly at `from` (a state's first
// frame). Looping and ping-pong play fires once per pass; other modes only within [0, length].
std::vector<const AnimationEvent*> EventsCrossed(const AnimationClip& clip, float from, float to, bool includeFrom,
                                                 WrapMode mode);

} // namespace engine
