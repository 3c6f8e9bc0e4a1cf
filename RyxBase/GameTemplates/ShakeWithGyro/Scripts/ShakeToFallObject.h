#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
}

namespace RyxBase::GameTemplates::ShakeWithGyro::Scripts {

// An item hanging at a spot: it falls when told, stops where it lands, and once collected shrinks away
// and is handed back to its group's pool.
class ShakeToFallObject : public engine::Component {
public:
    // Template data.
    float speed = 5; // world units per second, down its own vertical axis
    int groupIndex = 0;
    std::function<void(ShakeToFallObject*)> onObjectPickedUpAction;
    std::function<void(ShakeToFallObject*)> onTapAction;

    void OnTap();
    void StopFalling() { _toFall = false; }
    void OnFall();
    void OnGotCollected();
    bool isFalling() const { return _toFall; }
    // Shrinking away after the collector found it: no longer to be found.
    bool isBeingCollected() const { return _collecting; }

    void Update() override;

private:
    bool _toFall = false;
    bool _collecting = false;
};

// The collector character: eats what it finds, sliding in and out as the game handler says.
class ShakeToFallObjectCollector : public engine::Component {
public:
    static constexpr const char* _entryHash = "Entry_Anim";
    static constexpr const char* _eatHash = "Eating_Anim";
    static constexpr const char* _idleHash = "Idle_Anim";
    std::function<void()> OnPickUpAction;

    void Start() override;
    void OnFoundCollectible();
    void PlayAnim(const std::string& animHash);
    void RotateObject();
    void ResetRotation();
    engine::Vec3 initScale() const { return _initScale; }

private:
    void EnsureStarted();
    engine::Ref<engine::Animator> _animator;
    engine::Vec3 _initScale{1, 1, 1};
    bool _started = false;
};

} // namespace RyxBase::GameTemplates::ShakeWithGyro::Scripts
