#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;
};

// A move from one state to another. It fires when all conditions hold and, with an exit time, once the
// source state's normalized time passes `exitTime` (below 1: at that point of every loop). Triggers
// it reads are consumed when it fires.
struct AnimatorTransition {
    std::string destination;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    float duration = 0.25f;      // cross-fade length
    bool hasFixedDuration = true; // seconds; otherwise a fraction of the source state's length
    float offset = 0;            // normalized start time in the destination
    bool canTransitionToSelf = false; // any-state transitions only

    AnimatorTransition& When(AnimatorConditionMode mode, const std::string& parameter, float threshold = 0) {
        conditions.push_back({mode, parameter, threshold});
        return *this;
    }
    AnimatorTransition& ExitTime(float normalized) {
        hasExitTime = true;
        exitTime = normalized;
        return *this;
    }
    AnimatorTransition& Duration(float seconds) {
        duration = seconds;
        hasFixedDuration = true;
        return *this;
    }
};

// A state plays one clip; it is named after the clip unless given another name.
struct AnimatorState {
    std::string name;
    ClipPtr clip;
    float speed = 1;
    bool loop = false;
    std::vector<AnimatorTransition> transitions;

    AnimatorTransition& AddTransition(const std::string& destination);
    // Seconds of one pass: the clip's length, or 1 without a clip.
    float length() const;
};

// Shared, editable data of a state machine (one layer): states, parameters, transitions.
class AnimatorController {
public:
    std::string name;

    // Loop comes from the clip. The first state added is the default one.
    AnimatorState& AddState(ClipPtr clip);
    AnimatorState& AddState(const std::string& stateName, ClipPtr clip);
    void SetDefaultState(const std::string& stateName);
    AnimatorTransition& AddAnyStateTransition(const std::string& destination);
    void AddParameter(const std::string& paramName, AnimatorParameterType type);
    void AddParameter(AnimatorParameter parameter);

    int FindState(const std::string& stateName) const;
    int FindState(int nameHash) const;
    int defaultState() const;
    const AnimatorState& state(int index) const { return states_[static_cast<size_t>(index)]; }
    AnimatorState* mutableState(const std::string& stateName);
    int stateCount() const { return static_cast<int>(states_.size()); }
    const std::vector<AnimatorTransition>& anyStateTransitions() const { return anyState_; }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    // Every clip of every state, without repeats, in state order.
    std::vector<ClipPtr> animationClips() const;

private:
    std::deque<AnimatorState> states_; // references stay valid as states are added
    std::vector<AnimatorTransition> anyState_;
    std::vector<AnimatorParameter> parameters_;
    std::string defaultState_;
};

// The hash states and parameters are also known by (stable across runs).
int AnimatorStringToHash(std::string_view name);

} // namespace engine
