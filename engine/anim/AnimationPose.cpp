/*
 * Maps clip curves to numbered slots, samples clips into arrays laid out by slot, and writes one
 * sample or a blend of two to the objects. Clips that animate the same property share a slot,
 * which is what lets their samples be blended index by index. SampleClip must run before Capture
 * or Apply, because it resolves the targets those two use. Slots are only appended until Reset, so
 * a sample taken earlier stays valid but may be shorter than the slot list.
 */
#include "engine/anim/AnimationPose.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void AnimationPose::Sample::Clear(size_t slots) {
    values.assign(slots * 4, 0.f);
    has.assign(slots * 4, 0);
    text.assign(slots, nullptr);
}

// Slot numbers start over, so samples taken before this must not be used after it. It also drops
// the held clips, which the text pointers in samples refer into, and lets warnings be logged
// again.
void AnimationPose::Reset() {
    slots_.clear();
    clips_.clear();
}

// Curves whose properties resolve to the same base, path and component type share a slot and
// differ by channel. The linear search is acceptable because SlotsFor caches the result per clip.
int AnimationPose::SlotFor(const CurveBinding& b, int* channel) {
    std::string base;
    const PropertyAccess* access = AnimationBindings::Resolve(b.componentType, b.property, &base, channel);
    // An unknown property still gets a slot, so the index lists stay parallel to the clip's
    // curves; Target looks it up again and warns.
    if (!access) {
        base = b.property;
        *channel = 0;
    }
    for (size_t i = 0; i < slots_.size(); ++i) {
        const Slot& s = slots_[i];
        if (s.path == b.path && s.componentType == b.componentType && s.property == base) return static_cast<int>(i);
    }
    Slot s;
    s.path = b.path;
    s.componentType = b.componentType;
    s.property = base;
    s.access = access;
    slots_.push_back(std::move(s));
    return static_cast<int>(slots_.size() - 1);
}

// Entry i of curveSlot and curveChannel belongs to curve i of the clip, and likewise for textSlot.
const AnimationPose::ClipSlots& AnimationPose::SlotsFor(const ClipPtr& clip) {
    ClipSlots& cs = clips_[clip.get()];
    // A clip rebuilt in place (or a new one at a freed address) maps again.
    if (cs.keepAlive != clip || cs.curveCount != clip->curves().size() || cs.textCount != clip->textCurves().size()) {
        cs = {};
        cs.keepAlive = clip;
        for (const FloatCurve& c : clip->curves()) {
            int ch = 0;
            cs.curveSlot.push_back(SlotFor(c.binding, &ch));
            cs.curveChannel.push_back(ch);
        }
        for (const TextCurve& c : clip->textCurves()) {
            int ch = 0;
            cs.textSlot.push_back(SlotFor(c.binding, &ch));
        }
        cs.curveCount = clip->curves().size();
        cs.textCount = clip->textCurves().size();
    }
    return cs;
}

// Returns the cached target while it lives, and otherwise resolves it again from `root`. Failures
// aren't cached, so a child or component added later is picked up by the next sample, but a slot
// logs just its first failure.
Object* AnimationPose::Target(GameObject& root, Slot& slot, const AnimationClip& clip) {
    if (Object* t = slot.target.get()) return t;
    auto warn = [&](const std::string& why) {
        if (slot.warned) return;
        slot.warned = true;
        Log::Warning("Animation clip '" + clip.name + "' on '" + root.name + "': " + why);
    };
    if (!slot.access) {
        slot.access = AnimationBindings::Find(slot.componentType, slot.property);
        if (!slot.access) {
            warn("no animatable property " + slot.componentType + "." + slot.property);
            return nullptr;
        }
    }
    GameObject* go = &root;
    if (!slot.path.empty()) {
        Transform* t = root.transform()->Find(slot.path);
        if (!t) {
            warn("no child at '" + slot.path + "'");
            return nullptr;
        }
        go = t->gameObject();
    }
    Object* target = slot.access->find(*go);
    if (!target) {
        warn("no " + slot.componentType + " on '" + go->name + "'");
        return nullptr;
    }
    slot.target = Ref<Object>(target);
    return target;
}

// Adds to `out` without clearing it, so a caller that wants this clip alone must clear the sample
// first. A curve with no target leaves its channel unkeyed.
void AnimationPose::SampleClip(GameObject& root, const ClipPtr& clip, float time, Sample& out) {
    if (!clip) return;
    const ClipSlots& cs = SlotsFor(clip);
    // Checked after SlotsFor, which may have appended slots for a clip seen for the first time.
    if (out.text.size() < slots_.size()) {
        out.values.resize(slots_.size() * 4, 0.f);
        out.has.resize(slots_.size() * 4, 0);
        out.text.resize(slots_.size(), nullptr);
    }
    const auto& curves = clip->curves();
    for (size_t i = 0; i < curves.size(); ++i) {
        int slot = cs.curveSlot[i];
        if (!Target(root, slots_[static_cast<size_t>(slot)], *clip)) continue;
        // Four channels per slot: slot 3, channel 2 is index 14.
        size_t at = static_cast<size_t>(slot) * 4 + static_cast<size_t>(cs.curveChannel[i]);
        out.values[at] = curves[i].curve.Evaluate(time);
        out.has[at] = 1;
    }
    const auto& texts = clip->textCurves();
    for (size_t i = 0; i < texts.size(); ++i) {
        int slot = cs.textSlot[i];
        if (!Target(root, slots_[static_cast<size_t>(slot)], *clip)) continue;
        out.text[static_cast<size_t>(slot)] = texts[i].Evaluate(time);
    }
}

// Marks all four channels of a touched slot as present, so Apply finds a base value even for a
// channel that one side doesn't key. `out` must be neither `a` nor `b`, as it is cleared before
// they are read. Text isn't captured.
void AnimationPose::Capture(const Sample& a, const Sample& b, Sample& out) {
    out.Clear(slots_.size());
    for (size_t s = 0; s < slots_.size(); ++s) {
        Slot& slot = slots_[s];
        if (!slot.access || !slot.access->get) continue;
        bool touched = false;
        for (size_t c = 0; c < 4; ++c) {
            size_t at = s * 4 + c;
            touched |= (at < a.has.size() && a.has[at]) || (at < b.has.size() && b.has[at]);
        }
        Object* t = slot.target.get();
        if (!touched || !t) continue;
        slot.access->get(*t, &out.values[s * 4]);
        for (size_t c = 0; c < 4; ++c) out.has[s * 4 + c] = 1;
    }
}

namespace {
bool Has(const AnimationPose::Sample* s, size_t at) { return s && at < s->has.size() && s->has[at]; }
} // namespace

bool AnimationPose::Apply(const Sample& a, const Sample* b, float w, const Sample* base, const Object* owner) {
    if (!b) w = 0;
    // Watches the owner without keeping it alive; the cast is just to build the ref.
    Ref<Object> alive(const_cast<Object*>(owner));
    for (size_t s = 0; s < slots_.size(); ++s) {
        Slot& slot = slots_[s];
        Object* t = slot.target.get();
        if (!t || !slot.access) continue;
        const PropertyAccess& acc = *slot.access;
        if (acc.type == AnimatedValueType::Text) {
            const std::string* va = s < a.text.size() ? a.text[s] : nullptr;
            const std::string* vb = b && s < b->text.size() ? b->text[s] : nullptr;
            // Takes `b` from half weight on, but a side without text yields to the other: at
            // weight 0.3 with nothing in `a`, the text of `b` is used.
            const std::string* v = (w >= 0.5f && vb) || !va ? vb : va;
            if (v && acc.setText) acc.setText(*t, *v);
            continue;
        }
        int n = acc.channelCount();
        float out[4] = {0, 0, 0, 0};
        float current[4] = {0, 0, 0, 0};
        bool haveCurrent = false;
        // The setter takes all channels at once, so unkeyed ones are passed back with their
        // current value. Without a getter they go in as 0, and the unchanged test can't skip the
        // write.
        if (acc.get) {
            acc.get(*t, current);
            haveCurrent = true;
        }
        bool any = false, changed = !haveCurrent;
        for (int c = 0; c < n; ++c) {
            size_t at = s * 4 + static_cast<size_t>(c);
            bool inA = Has(&a, at), inB = w > 0 && Has(b, at);
            if (!inA && !inB) {
                out[c] = current[c];
                continue;
            }
            any = true;
            // With `a` at 10, no key in `b`, a base of 4 and weight 0.25, the result is 10 + (4 -
            // 10) * 0.25 = 8.5. With no base either, the missing side copies the other, so the
            // value doesn't fade.
            float va = inA ? a.values[at] : Has(base, at) ? base->values[at] : b->values[at];
            float vb = inB ? b->values[at] : Has(base, at) ? base->values[at] : va;
            // Flags switch at half weight. Angles go by DeltaAngle, so 350 and 10 meet at 360 and
            // not at 180.
            float v;
            if (acc.type == AnimatedValueType::Bool) v = w >= 0.5f ? vb : va;
            else if (acc.angular) v = va + mathf::DeltaAngle(va, vb) * w;
            else v = va + (vb - va) * w;
            out[c] = v;
            float diff = acc.angular ? mathf::DeltaAngle(current[c], v) : v - current[c];
            if (std::fabs(diff) > 1e-6f) changed = true;
        }
        // Skipping unchanged values avoids needless setter calls and the hooks they may trigger.
        if (!any || !changed) continue;
        acc.set(*t, out);
        // A dead owner may have taken this pose with it, so return before touching slots_ again.
        if (owner && !alive) return false;
    }
    return true;
}

} // namespace engine
