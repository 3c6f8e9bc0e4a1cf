#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimationBindings.h"
#include "engine/anim/AnimationClip.h"

namespace engine {

class GameObject;

// The animated properties one root object's clips reach, resolved once and kept as weak refs, and the
// sampling and blending of clips onto them. Owned by an Animator or Animation component.
class AnimationPose {
public:
    // Values of the properties one clip keys at one time (slot by slot, up to four channels each).
    struct Sample {
        std::vector<float> values;    // slot * 4 + channel
        std::vector<uint8_t> has;     // same layout: the channel was keyed
        std::vector<const std::string*> text; // per slot, text properties only
        void Clear(size_t slots);
    };

    // Forgets resolved targets (the hierarchy or the clips changed).
    void Reset();
    // Keys of `clip` at clip time `time` (already wrapped).
    void SampleClip(GameObject& root, const ClipPtr& clip, float time, Sample& out);
    // Current values of every slot touched by either sample, read back from the objects.
    void Capture(const Sample& a, const Sample& b, Sample& out);
    // Writes `a`, or `a` blended towards `b` by weight `w` (0..1); channels one side lacks come from
    // `base` (the values when the blend began). Steps (active flags, text) follow the heavier side.
    // Returns false when `owner` died while setting values (a hook it triggered destroyed it).
    bool Apply(const Sample& a, const Sample* b, float w, const Sample* base, const Object* owner);

    size_t slotCount() const { return slots_.size(); }

private:
    struct Slot {
        std::string path, componentType, property;
        const PropertyAccess* access = nullptr;
        Ref<Object> target;
        bool warned = false;
    };
    struct ClipSlots {
        ClipPtr keepAlive;
        size_t curveCount = 0, textCount = 0;
        std::vector<int> curveSlot, curveChannel, textSlot;
    };
    const ClipSlots& SlotsFor(const ClipPtr& clip);
    int SlotFor(const CurveBinding& b, int* channel);
    Object* Target(GameObject& root, Slot& slot, const AnimationClip& clip);

    std::vector<Slot> slots_;
    std::unordered_map<const AnimationClip*, ClipSlots> clips_;
};

} // namespace engine
