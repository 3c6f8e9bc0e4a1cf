#pragma once
#include <string_view>

#include "engine/anim/Animator.h"

namespace Library::Extensions {

// Whether an animator's current state on a layer (transitions aside) has a given short name.
class AnimatorExtensions {
public:
    static bool IsPlaying(const engine::Animator* animator, std::string_view stateName, int layerIndex = 0) {
        return IsPlaying(animator, engine::Animator::StringToHash(stateName), layerIndex);
    }
    static bool IsPlaying(const engine::Animator* animator, int stateNameHash, int layerIndex = 0) {
        if (!animator) return false;
        return animator->GetCurrentAnimatorStateInfo(layerIndex).shortNameHash == stateNameHash;
    }
};

} // namespace Library::Extensions
