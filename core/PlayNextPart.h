#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// Switches a follow-up object on a while after this one first runs.
class PlayNextPart : public engine::Component {
public:
    engine::Ref<engine::GameObject> objNext;
    float delaySecond = 0;

    void Start() override;
    void StartNextPart();
    bool CopyFieldsFrom(const engine::Component& other) override;
    std::unique_ptr<engine::Component> NewInstance() const override { return std::make_unique<PlayNextPart>(); }
};

// Switches an animator off, from an animation event at the end of a clip.
class AnimatorDisabler : public engine::Component {
public:
    engine::Ref<engine::Component> myAnimator;

    void SetAnimatorFalse();
    bool CopyFieldsFrom(const engine::Component& other) override;
    std::unique_ptr<engine::Component> NewInstance() const override { return std::make_unique<AnimatorDisabler>(); }
};
