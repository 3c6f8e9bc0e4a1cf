/*
 * Builds and searches the data that animators play from. Setup code adds states, transitions and
 * parameters and fills in the references it gets back; Animator then finds states by name or hash
 * and works with their index. States are only appended, so an index keeps its meaning, and where
 * names repeat the first state wins.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>

namespace engine {

int AnimatorStringToHash(std::string_view name) {
    uint32_t h = 2166136261u; // FNV-1a
    // Reading bytes as unsigned keeps those above 127 from being sign-extended before the xor.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

// The reference holds only until the next transition is added to this state, since the vector may
// move its elements.
AnimatorTransition& AnimatorState::AddTransition(const std::string& destination) {
    AnimatorTransition t;
    t.destination = destination;
    transitions.push_back(std::move(t));
    return transitions.back();
}

float AnimatorState::length() const {
    float l = clip ? clip->length() : 0.f;
    // Covers clips of zero length too; Animator::Info divides by this value.
    return l > 0 ? l : 1.f;
}

AnimatorState& AnimatorController::AddState(ClipPtr clip) {
    std::string n = clip ? clip->name : std::string("New State");
    return AddState(n, std::move(clip));
}

AnimatorState& AnimatorController::AddState(const std::string& stateName, ClipPtr clip) {
    AnimatorState s;
    s.name = stateName;
    // Must read the clip before the next line moves it away.
    s.loop = clip && clip->EffectiveWrapMode() == WrapMode::Loop;
    s.clip = std::move(clip);
    states_.push_back(std::move(s));
    return states_.back();
}

void AnimatorController::SetDefaultState(const std::string& stateName) { defaultState_ = stateName; }

AnimatorTransition& AnimatorController::AddAnyStateTransition(const std::string& destination) {
    AnimatorTransition t;
    t.destination = destination;
    anyState_.push_back(std::move(t));
    return anyState_.back();
}

void AnimatorController::AddParameter(const std::string& paramName, AnimatorParameterType type) {
    AnimatorParameter p;
    p.name = paramName;
    p.type = type;
    AddParameter(std::move(p));
}

// A parameter of the same name is replaced in place, so names stay unique and the order is kept.
void AnimatorController::AddParameter(AnimatorParameter parameter) {
    for (auto& p : parameters_)
        if (p.name == parameter.name) {
            p = std::move(parameter);
            return;
        }
    parameters_.push_back(std::move(parameter));
}

int AnimatorController::FindState(const std::string& stateName) const {
    // Only the exact layer prefix is cut. "Base Layer.Sub.Idle" is searched whole, because the
    // text before its last dot is not "Base Layer".
    std::string_view n = stateName;
    // "Base Layer.Idle" names the same state as "Idle".
    if (size_t dot = n.rfind('.'); dot != std::string_view::npos && n.substr(0, dot) == "Base Layer") n = n.substr(dot + 1);
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == n) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(int nameHash) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (AnimatorStringToHash(states_[i].name) == nameHash) return static_cast<int>(i);
    return -1;
}

int AnimatorController::defaultState() const {
    if (states_.empty()) return -1;
    // The default is stored by name, so it may be set before that state is added; until a match
    // exists, the first state is used.
    int i = defaultState_.empty() ? -1 : FindState(defaultState_);
    return i >= 0 ? i : 0;
}

AnimatorState* AnimatorController::mutableState(const std::string& stateName) {
    int i = FindState(stateName);
    return i < 0 ? nullptr : &states_[static_cast<size_t>(i)];
}

std::vector<ClipPtr> AnimatorController::animationClips() const {
    std::vector<ClipPtr> out;
    for (auto& s : states_)
        if (s.clip && std::find(out.begin(), out.end(), s.clip) == out.end()) out.push_back(s.clip);
    return out;
}

} // namespace engine
