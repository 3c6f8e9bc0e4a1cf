/*
 * Declares the power-up buttons, the manager that runs their effects and the two kinds of object
 * it sends into the scene. A click passes from button to manager, whose Activate methods answer
 * whether the effect started. The manager then instantiates the objects and gives each its path
 * through Initialize or StartSlappingSession.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "engine/routine/Routine.h"

namespace engine {
class BoxCollider2D;
class CameraShakeImpulseSource;
class GameObject;
class ParticleSystem;
namespace ui {
class Button;
class Image;
} // namespace ui
} // namespace engine

// One power-up button: it charges for cooldownTime at the start and after every use.
class PowerUpButton : public engine::Component {
public:
    enum class PowerUpType { Ice = 0, Meteor = 1, Swatter = 2 };

    // Template data.
    PowerUpType type = PowerUpType::Ice;
    float cooldownTime = 10;
    engine::Ref<engine::ui::Image> cooldownOverlay;
    engine::Ref<engine::ui::Button> actionButton;

    void Start() override;
    void Update() override;
    void OnButtonClick();
    bool IsCharging() const { return _isCooldown; }

private:
    void StartCooldown();
    float _timer = 0;
    bool _isCooldown = false;
};

// Flies from high up on the diagonal to its landing point, then bursts into flame and is gone.
class Asteroid : public engine::Component {
public:
    engine::Ref<engine::GameObject> fireEffect;
    engine::Ref<engine::GameObject> asteroidGraphic;

    void Awake() override;
    // Needed after instantiation: until it is called the rock has no path, and nothing in this
    // class removes it.
    void Initialize(engine::Vec2 startPos, engine::Vec2 landPos, float duration);

private:
    engine::Ref<engine::CameraShakeImpulseSource> impulse_;
};

// Slaps its way across the screen, squashing the bugs under it at each slap.
class FlySwatter : public engine::Component, public engine::ITriggerHandler2D {
public:
    engine::Ref<engine::ParticleSystem> dustEffect;
    std::shared_ptr<engine::AudioClip> slapSound;
    // Filled and emptied by the two trigger callbacks and read by Hit; an object appears in it
    // once at most.
    std::vector<engine::Ref<engine::GameObject>> bugsInside;
    // Limits for the swatter's centre, not its edges; worked out once in Awake, so a later change
    // of the view is not followed.
    engine::Rect screenBounds{};

    void Awake() override;
    void StartSlappingSession(engine::Vec2 initialPos, float duration, engine::Vec2 moveDirection);
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;
    void Hit();

private:
    engine::Routine Session(engine::Vec2 initialPos, float duration, engine::Vec2 moveDirection);
    engine::Ref<engine::BoxCollider2D> box_;
};

namespace _1_BugSmash::Games::SimpleBugSmash::Scripts {

class PowerUpManager : public engine::Component {
public:
    // Null before a manager has woken and after it is destroyed, so callers must check it.
    static PowerUpManager* Instance() { return instance_.get(); }

    // Template data.
    engine::Ref<engine::GameObject> IceBG;
    float freezeDuration = 5;
    std::string asteroidTemplate;
    // Drives both the fall tween and the wait before the bugs are struck, which keeps the two in
    // step.
    float fallDuration = 1.2f;
    std::string flySwatterTemplate;
    float swatterSessionDuration = 4;
    std::shared_ptr<engine::AudioClip> freezeSound;

    void Awake() override;
    void OnDestroy() override;

    bool ActivateIce();
    bool ActivateMeteorShower();
    bool ActivateFlySwatter();
    bool IsFreezing() const { return _isFreezing; }
    bool IsMeteorActive() const { return _isMeteorActive; }

private:
    engine::Routine IceRoutine();
    engine::Routine MeteorRoutine();
    engine::Routine SwatterRoutine();
    void LaunchAsteroid(float h, float a);
    // While this is set ActivateIce refuses, so two freezes cannot overlap and the first cannot
    // thaw bugs that the second still holds.
    bool _isFreezing = false;
    bool _isMeteorActive = false;
    static inline engine::Ref<PowerUpManager> instance_;
};

} // namespace _1_BugSmash::Games::SimpleBugSmash::Scripts
