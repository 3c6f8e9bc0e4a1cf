/*
 * Declares the balloon's state, which moves one way, from hanging to detached to burst, and the
 * pointer, trigger and destroy callbacks that advance it.
 */
#pragma once
#include "Tinyvale/Games/Balloons/Common/BalloonTapHandler.h"
#include "engine/anim/Animator.h"
#include "engine/routine/Routine.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsCallbacks.h"

class BalloonDataSetter;

// A hanging water balloon: a press drops it (it never pops under the finger); it bursts on the
// character or the ground.
class BalloonSplatHandler : public BalloonTapHandler, public engine::ITriggerHandler2D {
public:
    engine::Ref<BalloonDataSetter> balloonDataSetter;
    engine::Color balloonPopEffectColor{0, 0, 0, 0};
    float balloonFallSpeed = 4;
    float balloonSelfDestroyTime = 8;
    // The rope the balloon hung from, set at the press; empty until then, which OnDestroy takes as
    // nothing to refill.
    engine::Ref<engine::Transform> startParent;
    bool isDetached = false;

    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void StartSetAnimation(engine::Animator* animator, const std::string& state, float delay);

protected:
    void OnPointerDown(engine::GameObject* selected, engine::Vec3 position) override;
    // Release and click are overridden with empty bodies, so the base class's handling of them
    // does not run.
    void OnPointerUp(engine::GameObject*, engine::Vec3) override {}
    void OnPointerClick(engine::GameObject*, engine::Vec3) override {}

private:
    engine::Routine SetAnimation(engine::Ref<engine::Animator> animator, std::string state, float delay);
    // Set at the first accepted contact, so overlapping further colliders cannot splash again.
    bool burst_ = false;
};
