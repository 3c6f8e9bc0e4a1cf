#pragma once
#include <string>
#include <vector>

#include "engine/anim/AnimationPose.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Component.h"

namespace engine {

// One clip's playback in an Animation component.
struct AnimationState {
    std::string name;
    ClipPtr clip;
    float time = 0; // seconds since it started (grows)
    float speed = 1;
    WrapMode wrapMode = WrapMode::Default; // Default: the component's, then the clip's
    bool playing = false;
    bool fresh = true;

    float length() const { return clip ? clip->length() : 0.f; }
    float normalizedTime() const { return length() > 0 ? time / length() : 0.f; }
};

// Plays one clip at a time from a list, without a state machine. With playAutomatically the default
// clip starts whenever the component is enabled. Events go to the object's IAnimationEventReceivers.
class Animation : public Component, public IAnimationPlayer {
public:
    ClipPtr clip; // the default clip
    bool playAutomatically = true;
    WrapMode wrapMode = WrapMode::Default;

    // Adds (or replaces) a clip under `name` (the clip's own name when empty).
    void AddClip(ClipPtr c, const std::string& name = {});
    void RemoveClip(const std::string& name);
    ClipPtr GetClip(const std::string& name) const;
    int GetClipCount() const { return static_cast<int>(states_.size()); }

    // Starts from the beginning; false when there is nothing of that name.
    bool Play();
    bool Play(const std::string& name);
    void Stop();
    void Stop(const std::string& name);
    void Rewind();
    // Applies the current pose without advancing time.
    void Sample();

    bool isPlaying() const;
    bool IsPlaying(const std::string& name) const;
    AnimationState* GetState(const std::string& name);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void TickAnimation(float deltaTime, float unscaledDeltaTime) override;
    bool CopyFieldsFrom(const Component& other) override;
    std::unique_ptr<Component> NewInstance() const override { return std::make_unique<Animation>(); }

private:
    AnimationState* Ensure(const ClipPtr& c, const std::string& name);
    WrapMode ModeOf(const AnimationState& s) const;
    void ApplyState(const AnimationState& s);

    std::vector<AnimationState> states_;
    AnimationPose pose_;
    AnimationPose::Sample sample_;
    unsigned generation_ = 0;
    bool started_ = false;
    std::vector<std::string> warned_;
};

} // namespace engine
