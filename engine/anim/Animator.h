#pragma once
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationPose.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

struct AnimatorStateInfo {
    std::string name;
    int shortNameHash = 0;
    float length = 0;         // seconds of one pass at speed 1
    float normalizedTime = 0; // passes so far: grows past 1 (looping or not)
    float speed = 1;
    bool loop = false;
    bool valid = false;

    // The state's own name, or "Base Layer." followed by it.
    bool IsName(std::string_view stateName) const;
};

struct AnimatorClipInfo {
    ClipPtr clip;
    float weight = 1;
};

// Plays an AnimatorController on its object: one layer of states named after their clips, parameters
// and transitions, cross-fades, and animation events sent to the object's IAnimationEventReceivers.
// Runs in the engine's animation phase (after Update and routines). Re-enabling starts over from the
// default state with default parameters, unless keepAnimatorStateOnDisable is set.
class Animator : public Component, public IAnimationPlayer {
public:
    // Play/CrossFade with this time keep the current time when the state is already playing.
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    bool keepAnimatorStateOnDisable = false;

    const std::shared_ptr<AnimatorController>& runtimeAnimatorController() const { return controller_; }
    // Binds the controller and starts its default state.
    void SetController(std::shared_ptr<AnimatorController> controller);

    // Switches to a state at once. normalizedTime kKeepTime: from the start unless that state is
    // already the current one. layer: -1 or 0 (one layer).
    void Play(const std::string& stateName, int layer = -1, float normalizedTime = kKeepTime);
    void Play(int stateNameHash, int layer = -1, float normalizedTime = kKeepTime);
    void PlayInFixedTime(const std::string& stateName, int layer = -1, float seconds = 0);
    // Blends into a state over a fraction of the current state's length / over seconds.
    void CrossFade(const std::string& stateName, float normalizedDuration, int layer = -1,
                   float normalizedTimeOffset = kKeepTime);
    void CrossFadeInFixedTime(const std::string& stateName, float seconds, int layer = -1, float fixedTimeOffset = 0);

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    void SetInteger(const std::string& name, int value);
    void SetFloat(const std::string& name, float value);
    bool GetBool(const std::string& name) const;
    int GetInteger(const std::string& name) const;
    float GetFloat(const std::string& name) const;
    void SetTrigger(int nameHash);
    void ResetTrigger(int nameHash);
    void SetBool(int nameHash, bool value);
    void SetInteger(int nameHash, int value);
    void SetFloat(int nameHash, float value);
    bool HasParameter(const std::string& name) const;
    static int StringToHash(std::string_view name) { return AnimatorStringToHash(name); }

    // During a cross-fade the current state is the one being left; the next one is the destination.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer = 0) const;
    std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layer = 0) const;
    bool IsInTransition(int layer = 0) const { return fading_; }
    bool HasState(int layer, int stateNameHash) const;
    bool HasState(const std::string& stateName) const;
    int layerCount() const { return 1; }

    // Resolves the animated properties again (after the hierarchy changed) and restarts the default state.
    void Rebind();
    // Advances by `deltaTime` (already scaled as the update mode wants) and applies the pose; the
    // animation phase calls it, tests and manual modes may too.
    void Evaluate(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;
    void TickAnimation(float deltaTime, float unscaledDeltaTime) override;
    bool CopyFieldsFrom(const Component& other) override;
    std::unique_ptr<Component> NewInstance() const override { return std::make_unique<Animator>(); }

private:
    struct Playback {
        int state = -1;
        float time = 0;     // clip seconds since the state began (grows)
        bool fresh = true;  // events exactly at `time` still due
    };
    struct Param {
        AnimatorParameter def;
        int hash = 0;
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct PendingEvents {
        ClipPtr clip;
        float from, to;
        bool includeFrom;
        WrapMode mode;
    };

    void ResetToDefault();
    void ResetParameters();
    bool CheckLayer(int layer, const char* what) const;
    int StateIndex(const std::string& name, const char* what) const;
    void StartState(int state, float startTime);
    void StartFade(int state, float seconds, float startTime, float overshoot);
    void Advance(Playback& p, float animatorDelta);
    bool TryTransitions(float prevNormalized, bool wasFresh);
    bool ConditionsHold(const AnimatorTransition& t) const;
    void ConsumeTriggers(const AnimatorTransition& t);
    Param* FindParam(const std::string& name, AnimatorParameterType type, const char* what);
    Param* FindParam(int hash, AnimatorParameterType type, const char* what);
    const Param* FindParam(const std::string& name) const;
    void Warn(const std::string& key, const std::string& message) const;
    AnimatorStateInfo Info(const Playback& p) const;
    float SampleTime(const Playback& p) const;
    WrapMode StateWrap(int state) const;
    void ApplyPose();
    // Whether this frame shows a new pose, `delta` animator seconds after the last (see
    // AnimationClip::posesPerSecond).
    bool PoseDue(float delta);
    bool FireEvents();

    std::shared_ptr<AnimatorController> controller_;
    Playback current_, next_;
    bool fading_ = false;
    float fadeElapsed_ = 0, fadeDuration_ = 0;
    std::vector<Param> params_;
    std::vector<PendingEvents> pending_;
    AnimationPose pose_;
    AnimationPose::Sample sampleA_, sampleB_, fadeBase_;
    bool fadeBaseValid_ = false;
    unsigned generation_ = 0; // bumped by every state change, so events of a replaced state stop
    unsigned posedGeneration_ = ~0u; // the state change the last pose was shown under
    float poseAge_ = 0;              // animator seconds since then
    mutable std::vector<std::string> warned_;
};

} // namespace engine
