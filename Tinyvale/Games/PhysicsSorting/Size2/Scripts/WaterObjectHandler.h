#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {
class Rigidbody2D;
class SpriteRenderer;
} // namespace engine
namespace PhysicsSorting::Common::Scripts {
class ObjectHandler;
}

namespace PhysicsSorting::Size2::Scripts {

// A fish of the fish level: it takes a spot of its size, sinks when let go, plays its splash once in
// the water, comes back up to its spot from below and bobs there.
class WaterObjectHandler : public engine::Component, public engine::ICollisionHandler2D, public engine::ITriggerHandler2D {
public:
    static constexpr float kReturnDelay = 0.5f;
    static constexpr float kRiseTime = 1.f;
    static constexpr int kReleasedSortingOrder = 6;

    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    engine::Ref<Common::Scripts::ObjectHandler> objectHandler;
    engine::Vec2 initialPosition;
    int initialSortingOrder = 0;
    bool isBigFish = false;
    float floatAnimationTime = 2.f;
    float bigFishFloatDistance = 0.1f;
    float smallFishFloatDistance = 0.1f;
    bool _isAudioPlayable = true;
    engine::Coroutine FloatAnimRoutine;
    engine::Tween currentFloatTween, returnToOriginalPosTween;

    void Start() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    engine::Routine ReturnToInitialPosition();
    engine::Routine FloatAnimation(float totalTime);

    float FloatDistance() const { return isBigFish ? bigFishFloatDistance : smallFishFloatDistance; }
    // Resting at its spot (back up or on the way), neither falling nor held.
    bool isResting() const { return resting_; }

    std::unique_ptr<engine::Component> NewInstance() const override { return std::make_unique<WaterObjectHandler>(); }

private:
    void StopFloating();
    void SetSortingOrder(int order);
    engine::Coroutine returnRoutine_;
    bool resting_ = false;
};

} // namespace PhysicsSorting::Size2::Scripts
