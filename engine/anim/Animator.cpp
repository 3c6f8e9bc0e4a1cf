/*
 * Plays a controller's states over time and poses the object from them. Evaluate advances the
 * current playback, and the next one during a fade, queueing the clip time each covered; it then
 * moves the fade on or looks for a transition, applies the pose if one is due and fires the queued
 * events last. Play and the fade calls only change the playback data, so their effect shows at the
 * next Evaluate. A playback holds an index into the controller's states, with -1 for nothing
 * playing. Calls that start, fade or reset a state bump generation_, which event firing and pose
 * timing compare.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/ScratchList.h"
#include "engine/core/Log.h"

namespace engine {

bool AnimatorStateInfo::IsName(std::string_view stateName) const {
    // An invalid info has an empty name, which an empty stateName would otherwise match.
    if (!valid) return false;
    if (stateName == name) return true;
    constexpr std::string_view prefix = "Base Layer.";
    return stateName.size() == prefix.size() + name.size() && stateName.starts_with(prefix) &&
           stateName.substr(prefix.size()) == name;
}

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    controller_ = std::move(controller);
    Rebind();
}

// Parameters go back to the controller's defaults too, so values set before a Rebind or
// SetController are lost.
void Animator::Rebind() {
    pose_.Reset();
    fadeBaseValid_ = false;
    ResetParameters();
    ResetToDefault();
}

void Animator::ResetParameters() {
    params_.clear();
    if (!controller_) return;
    // The values are this animator's own copies, so animators sharing a controller do not see each
    // other's settings. A parameter added to the controller later appears here only after the next
    // reset.
    for (const AnimatorParameter& p : controller_->parameters())
        params_.push_back({p, AnimatorStringToHash(p.name), p.defaultFloat, p.defaultInt, p.defaultBool});
}

// Drops queued events along with any fade, so nothing of the old run fires later. With no
// controller, or one without states, current_.state ends up as -1.
void Animator::ResetToDefault() {
    ++generation_;
    fading_ = false;
    fadeBaseValid_ = false;
    pending_.clear();
    current_ = {};
    next_ = {};
    if (controller_) current_.state = controller_->defaultState();
}

bool Animator::CopyFieldsFrom(const Component& other) {
    auto* o = dynamic_cast<const Animator*>(&other);
    if (!o) return false;
    speed = o->speed;
    updateMode = o->updateMode;
    keepAnimatorStateOnDisable = o->keepAnimatorStateOnDisable;
    // Shares the controller but not the playback: the copy starts in the default state with
    // default parameters.
    SetController(o->controller_);
    return true;
}

void Animator::OnEnable() {
    // A negative state means there is nothing to keep, so the reset happens even with
    // keepAnimatorStateOnDisable set.
    if (!keepAnimatorStateOnDisable || current_.state < 0) {
        ResetParameters();
        ResetToDefault();
    }
    if (auto* sys = AnimationSystem::Get()) sys->Add(this, this);
}

void Animator::OnDisable() {
    if (auto* sys = AnimationSystem::Get()) sys->Remove(this);
}

void Animator::TickAnimation(float deltaTime, float unscaledDeltaTime) {
    if (!isActiveAndEnabled()) return;
    Evaluate(updateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDeltaTime : deltaTime);
}

// Logs each key once per animator, so a bad call repeated every frame gives one line. Prefixes
// such as "state:" and "param:" keep a state and a parameter of the same name from silencing each
// other.
void Animator::Warn(const std::string& key, const std::string& message) const {
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
    warned_.push_back(key);
    Log::Warning("Animator on '" + name() + "': " + message);
}

bool Animator::CheckLayer(int layer, const char* what) const {
    if (layer == -1 || layer == 0) return true;
    Warn(std::string("layer:") + what, std::string(what) + " on layer " + std::to_string(layer) + ": only layer 0 exists");
    return false;
}

int Animator::StateIndex(const std::string& stateName, const char* what) const {
    if (!controller_) {
        Warn("nocontroller", std::string(what) + "(\"" + stateName + "\") without a controller");
        return -1;
    }
    int s = controller_->FindState(stateName);
    if (s < 0) Warn("state:" + stateName, std::string(what) + ": no state named '" + stateName + "'");
    return s;
}

// The playback starts fresh, so an event exactly at startTime is still due.
void Animator::StartState(int state, float startTime) {
    ++generation_;
    fading_ = false;
    fadeBaseValid_ = false;
    current_ = {state, startTime, true};
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    if (!CheckLayer(layer, "Play")) return;
    int s = StateIndex(stateName, "Play");
    if (s < 0) return;
    // Negative infinity equals only itself, so a finite time, even 0, restarts a state that is
    // already playing.
    if (normalizedTime == kKeepTime) {
        if (!fading_ && current_.state == s) return;
        // Already fading into this state: the fade ends at once and the destination keeps the time
        // it has reached.
        if (fading_ && next_.state == s) {
            ++generation_;
            current_ = next_;
            fading_ = false;
            return;
        }
        normalizedTime = 0;
    }
    // Turns passes into seconds: 0.5 in a 2 second state starts at 1 second.
    StartState(s, normalizedTime * controller_->state(s).length());
}

void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
    if (!controller_) return;
    int s = controller_->FindState(stateNameHash);
    if (s < 0) {
        Warn("hash:" + std::to_string(stateNameHash), "Play: no state with hash " + std::to_string(stateNameHash));
        return;
    }
    Play(controller_->state(s).name, layer, normalizedTime);
}

// Has no keep-time case, so it restarts the state even when that state is already playing.
void Animator::PlayInFixedTime(const std::string& stateName, int layer, float seconds) {
    if (!CheckLayer(layer, "PlayInFixedTime")) return;
    int s = StateIndex(stateName, "PlayInFixedTime");
    if (s >= 0) StartState(s, seconds);
}

void Animator::CrossFade(const std::string& stateName, float normalizedDuration, int layer, float normalizedTimeOffset) {
    if (!CheckLayer(layer, "CrossFade")) return;
    int s = StateIndex(stateName, "CrossFade");
    if (s < 0) return;
    if (normalizedTimeOffset == kKeepTime) {
        if (!fading_ && current_.state == s) return;
        normalizedTimeOffset = 0;
    }
    // The fade length is a fraction of the state being left: 0.25 of a 2 second state fades for
    // 0.5 seconds. With nothing playing the length is 0, and StartFade switches at once.
    float sourceLength = current_.state >= 0 ? controller_->state(current_.state).length() : 0.f;
    ++generation_;
    StartFade(s, normalizedDuration * sourceLength, normalizedTimeOffset * controller_->state(s).length(), 0);
}

void Animator::CrossFadeInFixedTime(const std::string& stateName, float seconds, int layer, float fixedTimeOffset) {
    if (!CheckLayer(layer, "CrossFadeInFixedTime")) return;
    int s = StateIndex(stateName, "CrossFadeInFixedTime");
    if (s < 0) return;
    ++generation_;
    StartFade(s, seconds, fixedTimeOffset, 0);
}

// Common end of the public fades and of TryTransitions. overshoot is in animator seconds and tells
// how far the step ran past the exit point; the destination is advanced by it, so its start does
// not slip to the end of the frame. The public fades pass 0.
void Animator::StartFade(int state, float seconds, float startTime, float overshoot) {
    Playback p{state, startTime, true};
    if (seconds <= 0 || current_.state < 0) {
        fading_ = false;
        current_ = p;
        if (overshoot > 0) Advance(current_, overshoot);
        return;
    }
    // A fade that interrupts another starts from the pose reached so far.
    if (fading_) current_ = next_;
    next_ = p;
    fading_ = true;
    // Makes ApplyPose capture a new base the next time it poses this fade.
    fadeBaseValid_ = false;
    fadeDuration_ = seconds;
    fadeElapsed_ = 0;
    if (overshoot > 0) {
        Advance(current_, overshoot);
        Advance(next_, overshoot);
        fadeElapsed_ = overshoot;
        // The overshoot can cover the whole fade: with a 0.1 second fade and 0.15 seconds of
        // overshoot, the destination becomes current straight away, already 0.15 seconds in at
        // state speed 1.
        if (fadeElapsed_ >= fadeDuration_) {
            current_ = next_;
            fading_ = false;
        }
    }
}

// The state's own loop flag decides here; the clip's wrap mode only gave that flag its first value
// in AddState.
WrapMode Animator::StateWrap(int state) const {
    return controller_->state(state).loop ? WrapMode::Loop : WrapMode::Once;
}

float Animator::SampleTime(const Playback& p) const {
    const AnimatorState& st = controller_->state(p.state);
    return st.clip ? WrapClipTime(p.time, st.clip->length(), StateWrap(p.state)) : 0.f;
}

// Time is not wrapped here: it keeps growing past the clip's length, so normalizedTime can count
// passes and the queued range covers the full step. Events are only queued; FireEvents sends them
// after the pose is applied.
void Animator::Advance(Playback& p, float animatorDelta) {
    const AnimatorState& st = controller_->state(p.state);
    float from = p.time;
    p.time += animatorDelta * st.speed;
    if (st.clip && !st.clip->events().empty())
        pending_.push_back({st.clip, from, p.time, p.fresh, StateWrap(p.state)});
    // Only the first range of a playback includes its start. Later ones begin where the previous
    // one ended, so an event on that boundary is not due twice.
    p.fresh = false;
}

AnimatorStateInfo Animator::Info(const Playback& p) const {
    AnimatorStateInfo info;
    if (!controller_ || p.state < 0 || p.state >= controller_->stateCount()) return info;
    const AnimatorState& st = controller_->state(p.state);
    info.valid = true;
    info.name = st.name;
    info.shortNameHash = AnimatorStringToHash(st.name);
    info.length = st.length();
    // length() falls back to 1, so this never divides by zero. Being 3 seconds into a 2 second
    // state gives 1.5.
    info.normalizedTime = p.time / info.length;
    info.speed = st.speed;
    info.loop = st.loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    return layer == 0 ? Info(current_) : AnimatorStateInfo{};
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    return layer == 0 && fading_ ? Info(next_) : AnimatorStateInfo{};
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layer) const {
    std::vector<AnimatorClipInfo> out;
    if (layer != 0 || !controller_ || current_.state < 0) return out;
    const AnimatorState& st = controller_->state(current_.state);
    // The clip being left loses weight as the fade runs: 0.1 seconds into a 0.4 second fade it is
    // 0.75.
    float w = fading_ && fadeDuration_ > 0 ? 1 - mathf::Clamp01(fadeElapsed_ / fadeDuration_) : 1.f;
    if (st.clip) out.push_back({st.clip, w});
    return out;
}

bool Animator::HasState(int layer, int stateNameHash) const {
    // Only layer 0 counts here; the -1 that Play accepts gives false.
    return layer == 0 && controller_ && controller_->FindState(stateNameHash) >= 0;
}

bool Animator::HasState(const std::string& stateName) const {
    return controller_ && controller_->FindState(stateName) >= 0;
}

// --- parameters

const Animator::Param* Animator::FindParam(const std::string& paramName) const {
    for (auto& p : params_)
        if (p.def.name == paramName) return &p;
    return nullptr;
}

// Lookup for the setters. Unlike the const overload it insists on the type and warns, so a setter
// used on the wrong kind of parameter changes nothing.
Animator::Param* Animator::FindParam(const std::string& paramName, AnimatorParameterType type, const char* what) {
    for (auto& p : params_)
        if (p.def.name == paramName) {
            if (p.def.type == type) return &p;
            Warn("type:" + paramName, std::string(what) + ": parameter '" + paramName + "' has another type");
            return nullptr;
        }
    Warn("param:" + paramName, std::string(what) + ": parameter '" + paramName + "' does not exist");
    return nullptr;
}

// Uses the hash only to find the name, then goes through the name overload for the same type check
// and warning.
Animator::Param* Animator::FindParam(int hash, AnimatorParameterType type, const char* what) {
    for (auto& p : params_)
        if (p.hash == hash) return FindParam(p.def.name, type, what);
    Warn("param#" + std::to_string(hash), std::string(what) + ": no parameter with hash " + std::to_string(hash));
    return nullptr;
}

// A trigger is stored as a bool that stays set across frames until a transition reading it fires,
// ResetTrigger clears it or the parameters are reset.
void Animator::SetTrigger(const std::string& n) {
    if (auto* p = FindParam(n, AnimatorParameterType::Trigger, "SetTrigger")) p->b = true;
}
void Animator::ResetTrigger(const std::string& n) {
    if (auto* p = FindParam(n, AnimatorParameterType::Trigger, "ResetTrigger")) p->b = false;
}
void Animator::SetBool(const std::string& n, bool v) {
    if (auto* p = FindParam(n, AnimatorParameterType::Bool, "SetBool")) p->b = v;
}
void Animator::SetInteger(const std::string& n, int v) {
    if (auto* p = FindParam(n, AnimatorParameterType::Int, "SetInteger")) p->i = v;
}
void Animator::SetFloat(const std::string& n, float v) {
    if (auto* p = FindParam(n, AnimatorParameterType::Float, "SetFloat")) p->f = v;
}
void Animator::SetTrigger(int h) {
    if (auto* p = FindParam(h, AnimatorParameterType::Trigger, "SetTrigger")) p->b = true;
}
void Animator::ResetTrigger(int h) {
    if (auto* p = FindParam(h, AnimatorParameterType::Trigger, "ResetTrigger")) p->b = false;
}
void Animator::SetBool(int h, bool v) {
    if (auto* p = FindParam(h, AnimatorParameterType::Bool, "SetBool")) p->b = v;
}
void Animator::SetInteger(int h, int v) {
    if (auto* p = FindParam(h, AnimatorParameterType::Int, "SetInteger")) p->i = v;
}
void Animator::SetFloat(int h, float v) {
    if (auto* p = FindParam(h, AnimatorParameterType::Float, "SetFloat")) p->f = v;
}
// The getters neither check the type nor warn: a missing parameter reads as false or 0, and
// GetBool also shows whether a trigger is still set.
bool Animator::GetBool(const std::string& n) const {
    const Param* p = FindParam(n);
    return p && p->b;
}
int Animator::GetInteger(const std::string& n) const {
    const Param* p = FindParam(n);
    return p ? p->i : 0;
}
float Animator::GetFloat(const std::string& n) const {
    const Param* p = FindParam(n);
    return p ? p->f : 0.f;
}
bool Animator::HasParameter(const std::string& n) const { return FindParam(n) != nullptr; }

// An empty condition list holds, which lets a transition run on its exit time alone. A condition
// on an unknown parameter fails the whole transition.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const Param* p = FindParam(c.parameter);
        if (!p) return false;
        float v = p->def.type == AnimatorParameterType::Float ? p->f
                  : p->def.type == AnimatorParameterType::Int ? static_cast<float>(p->i)
                                                              : (p->b ? 1.f : 0.f);
        bool ok = false;
        switch (c.mode) {
        case AnimatorConditionMode::If: ok = p->b; break;
        case AnimatorConditionMode::IfNot: ok = !p->b; break;
        case AnimatorConditionMode::Greater: ok = v > c.threshold; break;
        case AnimatorConditionMode::Less: ok = v < c.threshold; break;
        // Equality is tested on the integer value against the rounded threshold, so 2.6 compares
        // as 3.
        case AnimatorConditionMode::Equals: ok = p->i == static_cast<int>(std::lround(c.threshold)); break;
        case AnimatorConditionMode::NotEqual: ok = p->i != static_cast<int>(std::lround(c.threshold)); break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::ConsumeTriggers(const AnimatorTransition& t) {
    for (const AnimatorCondition& c : t.conditions)
        for (auto& p : params_)
            if (p.def.name == c.parameter && p.def.type == AnimatorParameterType::Trigger) p.b = false;
}

// --- the frame

bool Animator::TryTransitions(float prevNormalized, bool wasFresh) {
    const AnimatorState& st = controller_->state(current_.state);
    const float n1 = Info(current_).normalizedTime;
    auto attempt = [&](const AnimatorTransition& t, bool anyState) {
        if (!t.hasExitTime && t.conditions.empty()) return false; // would fire every frame
        int dest = controller_->FindState(t.destination);
        if (dest < 0) {
            Warn("dest:" + t.destination, "transition to missing state '" + t.destination + "'");
            return false;
        }
        if (anyState && dest == current_.state && !t.canTransitionToSelf) return false;
        float overshoot = 0; // normalized time past the exit point
        if (t.hasExitTime) {
            // With an exitTime of 0.75, a step from 2.7 to 2.8 gives the point 0.75 + floor(2.05)
            // = 2.75. It was crossed, and the overshoot is 0.05 passes.
            float e = t.exitTime;
            if (n1 < e) return false;
            // Below 1 the exit point comes round every pass; from 1 on it is one point in time.
            float point = e < 1 ? e + std::floor(n1 - e) : e;
            // A playback that starts exactly on the exit point counts as crossing it, but only on
            // its first step.
            bool crossed = prevNormalized < point || (wasFresh && prevNormalized <= point);
            // Below 1, a crossing whose conditions failed has to wait for the next pass. From 1 on
            // the point stays passed, so conditions that come true later still fire the
            // transition, then with no overshoot.
            if (e < 1 && !crossed) return false;
            overshoot = crossed ? n1 - point : 0;
        }
        if (!ConditionsHold(t)) return false;
        // Must follow every check: a failed attempt has to leave its triggers set for the
        // transitions tried after it.
        ConsumeTriggers(t);
        float length = st.length();
        // Turns passes back into animator seconds by undoing the state speed that Advance applied:
        // 0.05 passes of a 2 second state at speed 2 are 0.05 seconds. The speed test also avoids
        // a division by zero.
        float overshootSeconds = st.speed > 0 ? overshoot * length / st.speed : 0;
        float fade = t.hasFixedDuration ? t.duration : t.duration * length;
        StartFade(dest, fade, t.offset * controller_->state(dest).length(), overshootSeconds);
        return true;
    };
    // Any-state transitions are tried before the state's own, and the first that fires ends the
    // search. The order in which they were added is therefore their priority, and at most one
    // fires per call.
    for (const AnimatorTransition& t : controller_->anyStateTransitions())
        if (attempt(t, true)) return true;
    for (const AnimatorTransition& t : st.transitions)
        if (attempt(t, false)) return true;
    return false;
}

void Animator::Evaluate(float deltaTime) {
    if (!controller_) return;
    // The controller may have had no states when it was bound; this picks up a default state added
    // since, and gives up for this call if there is still none.
    if (current_.state < 0 || current_.state >= controller_->stateCount()) {
        ResetToDefault();
        if (current_.state < 0) return;
    }
    const float d = deltaTime * speed;
    // Both values must be read before Advance, which moves the time and clears fresh;
    // TryTransitions needs them to tell whether this step crossed an exit point.
    const float prevNormalized = Info(current_).normalizedTime;
    const bool wasFresh = current_.fresh;
    Advance(current_, d);
    if (fading_) {
        Advance(next_, d);
        // Uses the absolute step, so a fade also completes when the animator runs backwards at
        // negative speed.
        fadeElapsed_ += std::fabs(d);
        if (fadeElapsed_ >= fadeDuration_) {
            current_ = next_;
            fading_ = false;
        }
    } else {
        // Transitions wait while a fade runs, including the step that completes it; Play and the
        // fade calls can still interrupt one.
        TryTransitions(prevNormalized, wasFresh);
    }
    Ref<Component> self(this);
    if (PoseDue(d)) ApplyPose();
    // Checked in case applying the pose destroyed or disabled this animator: self must be tested
    // before any member is touched. If it was only disabled, its queued events are dropped so they
    // cannot fire after a later enable.
    if (!self || !isActiveAndEnabled()) {
        if (self) pending_.clear();
        return;
    }
    FireEvents();
}

bool Animator::PoseDue(float delta) {
    const AnimationClip* clip = controller_->state(current_.state).clip.get();
    // A rate of 0 poses on every call. That covers running fades and states without a clip,
    // whatever rate a clip asks for.
    const float rate = clip && !fading_ ? clip->posesPerSecond : 0;
    poseAge_ += std::fabs(delta);
    // At 30 poses per second the limit is 0.025 seconds. With frames of 0.0167 seconds the first
    // is skipped and the second, at 0.033, is posed, so every other frame shows a new pose. A
    // changed generation skips the wait.
    if (rate > 0 && posedGeneration_ == generation_ && poseAge_ < 0.75f / rate) return false;
    // Due once most of an interval has passed, so each pose shows for whole frames and frame-time
    // jitter never makes one last a frame more or less than the next.
    posedGeneration_ = generation_;
    poseAge_ = 0;
    return true;
}

void Animator::ApplyPose() {
    GameObject* go = gameObject();
    const AnimatorState& a = controller_->state(current_.state);
    sampleA_.Clear(pose_.slotCount());
    pose_.SampleClip(*go, a.clip, SampleTime(current_), sampleA_);
    if (!fading_) {
        pose_.Apply(sampleA_, nullptr, 0, nullptr, this);
        return;
    }
    const AnimatorState& b = controller_->state(next_.state);
    sampleB_.Clear(pose_.slotCount());
    pose_.SampleClip(*go, b.clip, SampleTime(next_), sampleB_);
    // Captured once per fade, after both clips are sampled and before that fade's first Apply;
    // later frames reuse it.
    if (!fadeBaseValid_) {
        pose_.Capture(sampleA_, sampleB_, fadeBase_);
        fadeBaseValid_ = true;
    }
    // Weight of the destination: 0.1 seconds into a 0.4 second fade it is 0.25. A fade without
    // length counts as finished.
    float w = fadeDuration_ > 0 ? mathf::Clamp01(fadeElapsed_ / fadeDuration_) : 1.f;
    pose_.Apply(sampleA_, &sampleB_, w, &fadeBase_, this);
}

// Returns false when a receiver cut the batch short, in which case the remaining events are
// dropped and not kept for the next frame.
bool Animator::FireEvents() {
    if (pending_.empty()) return true;
    // The batch and the pending list trade their lists, so both keep their room between frames (a
    // receiver may queue more, and may fire events of its own inside this).
    static ScratchList<PendingEvents> batches;
    ScratchList<PendingEvents>::Use use(batches);
    std::vector<PendingEvents>& batch = use.list();
    batch.swap(pending_);
    Ref<Component> self(this);
    GameObject* go = gameObject();
    const unsigned generation = generation_;
    // Ranges go out in the order Advance queued them, so during a fade the state being left sends
    // its events before the destination does.
    for (const PendingEvents& pe : batch) {
        for (const AnimationEvent* e : EventsCrossed(*pe.clip, pe.from, pe.to, pe.includeFrom, pe.mode)) {
            bool handled = SendAnimationEvent(*go, *e, *pe.clip);
            if (!self) return false; // a receiver destroyed us: touch nothing more
            if (!handled)
                Warn("event:" + pe.clip->name + ":" + e->functionName,
                     "animation event '" + e->functionName + "' of clip '" + pe.clip->name + "' has no receiver");
            // A receiver that switched states or switched us off ends the old state's events.
            if (generation != generation_ || !isActiveAndEnabled()) return false;
        }
    }
    return true;
}

} // namespace engine
