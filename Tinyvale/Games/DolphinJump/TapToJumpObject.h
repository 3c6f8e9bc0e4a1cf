#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Camera;
class Collider2D;
class GameObject;
class Rigidbody2D;
class SortingGroup;
} // namespace engine

namespace DolphinJump {

// A swimmer crossing the water; a tap on it (or one the game hands it) makes it leap.
class TapToJumpObject : public engine::Component, public engine::ui::IPointerClickHandler {
public:
    // Template data.
    float speed = 10;
    std::string jumpingLayer = "Selection";
    engine::Ref<engine::SortingGroup> sortingGroup;

    std::function<void(TapToJumpObject*)> MovingOutOfScreen;
    std::function<void()> JumpStart, JumpEnd;

    void OnPointerClick(engine::ui::PointerEventData& e) override;
    virtual void Initialize();
    void FixedUpdate() override;
    virtual void ResetFlip();
    virtual void Jump();
    void FlipTheObject();
    engine::Routine OutOfBoundsRoutine();

    bool toFlip() const { return ToFlip; }
    bool isJumping() const { return IsJumping; }
    engine::Vec3 startDirection() const { return StartDirection; }
    engine::Rigidbody2D* body() const { return Rb.get(); }
    engine::Collider2D* collider() const { return Collider.get(); }
    float rightBound() const { return RightBound; }

protected:
    // Whether the base may move the body this step.
    virtual bool SwimsWhileJumping() const { return false; }

    engine::Ref<engine::Rigidbody2D> Rb;
    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::Collider2D> Collider;
    float RightBound = 0;
    bool ToFlip = false, IsJumping = false;
    engine::Vec3 StartDirection{1, 0, 0};
    engine::Vec3 InitialRotation{}, InitialScale{1, 1, 1};
    std::string InitialSortingLayer;
};

// Leaps on a ballistic arc with a spin; a tap in the air starts a fresh leap from where it is.
class TapToJumpObject_WithRotation : public TapToJumpObject {
public:
    float angleMultiplier = 0.6f; // seconds of the spin
    float jumpHeight = 5;

    void Initialize() override;
    void FixedUpdate() override;
    void Jump() override;
    // The leap's numbers for a world gravity g (already scaled), pure: vertical speed, flight time.
    static engine::Vec2 LeapFor(float jumpHeight, float g);

private:
    engine::Routine Leap(bool raiseStart);
    engine::Coroutine _leap;
};

// Swaps to its leaping look for a moment while it keeps swimming.
class TapToJump_Dolphin : public TapToJumpObject {
public:
    engine::Ref<engine::GameObject> idleTemplate, jumpingTemplate;
    float respawnDelay = 0.5f;

    void Initialize() override;
    void FixedUpdate() override;
    void ResetFlip() override;
    void Jump() override;

protected:
    bool SwimsWhileJumping() const override { return true; }

private:
    engine::Routine Leap();
};

} // namespace DolphinJump
