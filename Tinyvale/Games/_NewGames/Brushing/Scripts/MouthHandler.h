#pragma once
#include <memory>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace _NewGames::Brushing::Scripts {

// A mouth of teeth that start sad and smile as they are cleaned.
class MouthHandler : public engine::Component {
public:
    std::vector<engine::Ref<engine::Animator>> animators; // one per tooth
    std::vector<engine::ClipPtr> happyExpressions, sadExpressions;

    void Start() override;
    void ChangeExpression(engine::Animator* animator);
};

} // namespace _NewGames::Brushing::Scripts
