#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Sprite;
class Transform;
} // namespace engine

// A bug that crawls in from beyond the screen edge, wanders and bounces inside the view, and reacts
// to a tap in its own way.
class BugBase : public engine::Component {
public:
    // Template data.
    float moveSpeed = 2;
    float raycastDistance = 0.5f;
    int collisionMask = 0;
    engine::Color splatColor{0, 1, 0, 1};

    // Run time.
    engine::Vec2 moveDirection{};
    engine::Rect playArea{};
    bool isInsideScreen = false;
    float objectRadius = 0;
    bool isFrozen = false;

    virtual void OnTapped() = 0;
    void Start() override;
    void Update() override;
    virtual void CheckBounds();

    void SetFreeze(bool state);
    void TriggerSplat();

protected:
    // The step every frame while not frozen: look ahead, move, face, keep in bounds.
    virtual void Step();
    void FaceDirection();
    // The camera view (2 x its orthographic size high, aspect times that wide) centred on the origin.
    static engine::Vec2 ViewSize();
};

class NormalBug : public BugBase {
public:
    // Template data.
    std::shared_ptr<engine::Sprite> deathSprite;
    bool isTreasureBug = false;
    std::vector<std::shared_ptr<engine::AudioClip>> smashSounds;

    bool isDead = false;

    void OnTapped() override;

protected:
    void ShowDeathState();
};

// An ant walks straight to its cake when it has one; without one it walks in like any bug.
class AntBug : public NormalBug {
public:
    engine::Ref<engine::Transform> _cakeTarget;

    void OnTapped() override;

protected:
    void Step() override;
};

// Squashes every other bug when tapped; explodes once, so two of them end.
class ExplosiveBug : public BugBase {
public:
    // Template data.
    std::shared_ptr<engine::AudioClip> explosionSound;

    bool hasExploded = false;
    void OnTapped() override;
};

// Walks straight across through the centre and off the far side; tapping it ends the game.
class ZombieBug : public BugBase {
public:
    engine::Vec2 _targetExitPoint{};
    bool _hasTarget = false;
    float _exitThresholdX = 0, _exitThresholdY = 0;

    void Start() override;
    void OnTapped() override;
    void CheckBounds() override;
    // Killed by an explosion: one point and a splat, and the game goes on.
    void DieByExplosion();
};

// Takes several taps, then lets out five bugs.
class MothershipBug : public BugBase {
public:
    // Template data.
    std::string normalBugTemplate;
    int health = 5;
    int64_t scoreValue = 10;

    void Start() override;
    void OnTapped() override;
};
