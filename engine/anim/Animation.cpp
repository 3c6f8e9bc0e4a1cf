/*
 * Plays a named clip by advancing its time, applying the pose and then sending the events passed
 * on the way. Play and Stop only mark states; TickAnimation does the work, after OnEnable has
 * registered the component with AnimationSystem. The receivers may change or destroy this
 * component, so the tick keeps its own copies and checks generation_, which a successful Play or
 * Stop raises, before it goes on.
 */
#include "engine/anim/Animation.h"

#include <algorithm>

#include "engine/anim/AnimationEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

// Replacing a clip keeps the state's time, speed and playing flag. A new state may move the whole
// list, so AnimationState pointers taken earlier are no longer usable.
AnimationState* Animation::Ensure(const ClipPtr& c, const std::string& n) {
    if (!c) return nullptr;
    std::string key = n.empty() ? c->name : n;
    for (auto& s : states_)
        if (s.name == key) {
            s.clip = c;
            return &s;
        }
    AnimationState s;
    s.name = key;
    s.clip = c;
    states_.push_back(std::move(s));
    return &states_.back();
}

void Animation::AddClip(ClipPtr c, const std::string& n) { Ensure(c, n); }

void Animation::RemoveClip(const std::string& n) {
    std::erase_if(states_, [&](const AnimationState& s) { return s.name == n; });
}

ClipPtr Animation::GetClip(const std::string& n) const {
    for (auto& s : states_)
        if (s.name == n) return s.clip;
    return nullptr;
}

AnimationState* Animation::GetState(const std::string& n) {
    for (auto& s : states_)
        if (s.name == n) return &s;
    return nullptr;
}

bool Animation::Play() {
    if (!clip) {
        Log::Warning("Animation on '" + name() + "': no default clip to play");
        return false;
    }
    AnimationState* s = GetState(clip->name);
    // The state may be missing, or hold a different clip under the same name if `clip` was
    // reassigned.
    if (!s || s->clip != clip) s = Ensure(clip, clip->name);
    return Play(s->name);
}

bool Animation::Play(const std::string& n) {
    AnimationState* target = GetState(n);
    if (!target) {
        Log::Warning("Animation on '" + name() + "': no clip named '" + n + "'");
        return false;
    }
    ++generation_;
    for (auto& s : states_) s.playing = false;
    target->playing = true;
    target->time = 0;
    // Passed to EventsCrossed on the next tick, marking a start rather than a continuation.
    target->fresh = true;
    return true;
}

void Animation::Stop() {
    ++generation_;
    for (auto& s : states_) {
        s.playing = false;
        s.time = 0;
    }
}

void Animation::Stop(const std::string& n) {
    if (AnimationState* s = GetState(n)) {
        ++generation_;
        s->playing = false;
        s->time = 0;
    }
}

void Animation::Rewind() {
    for (auto& s : states_) {
        s.time = 0;
        s.fresh = true;
    }
}

bool Animation::isPlaying() const {
    for (auto& s : states_)
        if (s.playing) return true;
    return false;
}

bool Animation::IsPlaying(const std::string& n) const {
    for (auto& s : states_)
        if (s.name == n) return s.playing;
    return false;
}

WrapMode Animation::ModeOf(const AnimationState& s) const {
    if (s.wrapMode != WrapMode::Default) return s.wrapMode;
    if (wrapMode != WrapMode::Default) return wrapMode;
    return s.clip->EffectiveWrapMode();
}

void Animation::ApplyState(const AnimationState& s) {
    sample_.Clear(pose_.slotCount());
    pose_.SampleClip(*gameObject(), s.clip, WrapClipTime(s.time, s.length(), ModeOf(s)), sample_);
    pose_.Apply(sample_, nullptr, 0, nullptr, this);
}

void Animation::Sample() {
    for (auto& s : states_)
        if (s.playing) ApplyState(s);
}

bool Animation::CopyFieldsFrom(const Component& other) {
    auto* o = dynamic_cast<const Animation*>(&other);
    if (!o) return false;
    clip = o->clip;
    playAutomatically = o->playAutomatically;
    wrapMode = o->wrapMode;
    states_.clear();
    // Copies start stopped at time 0; only the setup is taken over.
    for (const AnimationState& s : o->states_) {
        AnimationState copy;
        copy.name = s.name;
        copy.clip = s.clip;
        copy.speed = s.speed;
        copy.wrapMode = s.wrapMode;
        states_.push_back(std::move(copy));
    }
    return true;
}

// The first automatic play waits for Start so a builder can set the clip after adding the component.
void Animation::Start() {
    started_ = true;
    if (playAutomatically && clip && !isPlaying()) Play();
}

void Animation::OnEnable() {
    if (clip) Ensure(clip, clip->name);
    if (auto* sys = AnimationSystem::Get()) sys->Add(this, this);
    // Only re-enabling plays here; the first enable comes before Start has set started_.
    if (started_ && playAutomatically && clip) Play();
}

void Animation::OnDisable() {
    // States keep their time and playing flag, so without an automatic restart a re-enabled
    // component resumes where it was.
    if (auto* sys = AnimationSystem::Get()) sys->Remove(this);
}

void Animation::TickAnimation(float deltaTime, float) {
    if (!isActiveAndEnabled()) return;
    AnimationState* s = nullptr;
    for (auto& st : states_)
        if (st.playing) s = &st;
    if (!s || !s->clip) return;
    ClipPtr c = s->clip; // the state list may change inside event receivers
    const WrapMode mode = ModeOf(*s);
    const float length = s->length();
    const float from = s->time;
    const bool fresh = s->fresh;
    s->time += deltaTime * s->speed;
    s->fresh = false;
    const float to = s->time;
    // With length 1, time 0.95 and a step of 0.1, `to` is 1.05: the pose is taken at 1, while the
    // events still see the full range. A clip of length 0 ends on its first tick.
    const bool ends = mode == WrapMode::Once && (length <= 0 || to >= length);
    if (ends) s->time = length;
    const std::string stateName = s->name;

    // The pose itself can deactivate this object, for example through the GameObject active
    // property.
    Ref<Component> self(this);
    ApplyState(*s);
    if (!self || !isActiveAndEnabled()) return;
    const unsigned generation = generation_;
    for (const AnimationEvent* e : EventsCrossed(*c, from, to, fresh, mode)) {
        bool handled = SendAnimationEvent(*gameObject(), *e, *c);
        if (!self) return;
        // One warning per clip and event name; a looping clip would repeat it on each pass.
        std::string key = c->name + ":" + e->functionName;
        if (!handled && std::find(warned_.begin(), warned_.end(), key) == warned_.end()) {
            warned_.push_back(key);
            Log::Warning("Animation on '" + name() + "': event '" + e->functionName + "' of clip '" + c->name +
                         "' has no receiver");
        }
        // A receiver that started or stopped playback has made the remaining events stale.
        if (generation != generation_ || !isActiveAndEnabled()) return;
    }
    // A clip played once stops at its end, holding its last pose; its time goes back to the start.
    if (ends)
        if (AnimationState* again = GetState(stateName)) {
            again->playing = false;
            again->time = 0;
        }
}

} // namespace engine
