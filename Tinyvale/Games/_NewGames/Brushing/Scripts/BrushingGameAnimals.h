#pragma once
#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

// An animal of the brushing game: it closes its mouth and gives a thumbs-up when the teeth are clean.
class BrushingGameAnimals : public engine::Component {
public:
    engine::ClipPtr closingAnimation, thumbsUpAnimation;
    engine::Ref<engine::Animator> animator;

    // Seconds the closing and the thumbs-up take, less the half second they overlap.
    float PlayCloseAnimation();
};
