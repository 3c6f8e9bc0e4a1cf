/*
 * Declares a balloon whose bursting is driven by contact instead of taps. It inherits the pop
 * effect from the shared tap handler and adds the trigger and collision callbacks, with one flag
 * shared by both so that the balloon bursts once.
 */
#pragma once
#include "Tinyvale/Games/Balloons/Common/BalloonTapHandler.h"
#include "engine/physics/PhysicsCallbacks.h"

class BalloonDataSetter;

// A rolling water balloon: taps do nothing; it bursts on the character (a trigger) or the ground.
class RollingBalloonSplatHandler : public BalloonTapHandler,
                                   public engine::ITriggerHandler2D,
                                   public engine::ICollisionHandler2D {
public:
    engine::Ref<BalloonDataSetter> balloonDataSetter;
    engine::Color balloonColor{0, 0, 0, 0};
    engine::Color balloonSplashColor{0, 0, 0, 0};

    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

protected:
    // The empty overrides replace the base class's tap response; removing one would let the
    // inherited handler react to that event again.
    void OnPointerDown(engine::GameObject*, engine::Vec3) override {}
    void OnPointerUp(engine::GameObject*, engine::Vec3) override {}
    void OnPointerClick(engine::GameObject*, engine::Vec3) override {}

private:
    void CopyColours();
    void RemoveBody();
    // Set on the first valid hit and never cleared, so a balloon object cannot be used again after
    // bursting.
    bool burst_ = false;
};
