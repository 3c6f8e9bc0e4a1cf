#pragma once
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

// One strip of the pond's waves.
class WaveScript : public engine::Component {
public:
    engine::Ref<engine::Animator> myAnimator;
    std::string idleAnimConstant, waveAnimConstant;
    void PlayWaveAnim();
    void PlayIdleANim();
};

// Ripples its wave strips once, one after the other, when the game opens.
class WaveAnimHandler : public engine::Component {
public:
    void Start() override;

private:
    engine::Routine Ripple();
};
