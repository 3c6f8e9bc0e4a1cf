/*
 * Declares the components of the dart game and the state they keep between frames. The dart
 * carries both a drag script and a throw controller, which work on the same body and do not call
 * each other. The controller reports to the spawner, which owns the grid and its refills, and to
 * the manager, which owns the hint and the sounds. Balloons need neither: they react to the tag of
 * whatever enters them. References and templates are filled in by the scene builder, while the
 * tunable numbers have defaults here.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Tinyvale/Games/Balloons/Common/BalloonDataSO.h"
#include "Tinyvale/Games/Balloons/Common/BalloonTapHandler.h"
#include "core/DragDropHandler.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/routine/Routine.h"

// A grid balloon: only the dart's tip pops it, never a tap.
class DartBalloonPopHandler : public BalloonTapHandler, public engine::ITriggerHandler2D {
public:
    void OnTriggerEnter2D(engine::Collider2D* other) override;

protected:
    void OnPointerDown(engine::GameObject*, engine::Vec3) override {}
    void OnPointerUp(engine::GameObject*, engine::Vec3) override {}
    void OnPointerClick(engine::GameObject*, engine::Vec3) override {}

private:
    // Set on the first hit and not cleared again; each refill creates a new balloon.
    bool popped_ = false;
};

// The grid of balloons above the dart, refilled when fewer than half its places hold one.
class DartBalloonSpawnner : public engine::Component {
public:
    static DartBalloonSpawnner* Instance();

    std::shared_ptr<BalloonDataSO> balloonDataSO;
    // Copy of the entry chosen last; overwritten with each spawn.
    BalloonDataSO::BalloonData currentBalloonData;
    // Pick history handed to RandomFromListGetter, which adds to it and trims it; keep it between
    // spawns or colours may repeat at once.
    std::vector<int> usedBalloonIndexSet;
    // How many of the newest picks stay barred once each entry has been used.
    int lastElementsRelaxationForBalloon = 3;
    engine::Ref<engine::Transform> initialTransform, finalTransform, balloonParent;
    int numberOfColumns = 3, numberOfRows = 3;
    std::string balloonsParentTemplate;
    // Percentage from 0 to 100 of filled places; a refill needs a share strictly below it.
    float percentageThreshold = 50;

    void Awake() override;
    void Start() override;
    void CreateGrid();
    void RespawnBalloons();
    int filledPlaces() const;

private:
    engine::Routine SpawnBalloons();
    void SpawnInto(engine::Transform* place);
};

// Hint hand and the dart's sounds.
class PopWithDartManager : public engine::Component {
public:
    using AudioList = std::vector<std::shared_ptr<engine::AudioClip>>;
    static PopWithDartManager* Instance();

    // Optional; HideTuto does nothing without it.
    engine::Ref<engine::GameObject> handParent;
    engine::Ref<engine::Transform> tutoHelperParent, dartTransform;
    AudioList dartPickAudioArray, dartDropAudioArray, dartWallAudioArray, dartShootAudioArray, dartFallAudioArray;

    void Awake() override;
    void Start() override;
    void HideTuto();
    void PlayDartPickAudio(float d) { Play(dartPickAudioArray, d); }
    void PlayDartDropAudio(float d) { Play(dartDropAudioArray, d); }
    void PlayDartWallAudio(float d) { Play(dartWallAudioArray, d); }
    void PlayDartShootAudio(float d) { Play(dartShootAudioArray, d); }
    void PlayDartFallAudio(float d) { Play(dartFallAudioArray, d); }

private:
    void Play(const AudioList& list, float delay);
    // Keeps the pointer across the wait, so pass only lists that live as long as this manager.
    engine::Routine DelayPlay(const AudioList* list, float delay);
};

// Carrying the dart: upright, weightless and passing through things while held.
class DartScript : public DragDropHandler {
public:
    engine::Ref<engine::Rigidbody2D> myBody;
    float rotateTime = 0.25f;
    // The solid box, not the tip or the grab area: it is switched to a trigger during a drag and
    // back afterwards.
    engine::Ref<engine::Collider2D> myCollidingCollider;
    engine::Vec3 originalPos{};

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void BackToOriginalPos(float speed);
    void DragStart(engine::GameObject*, engine::Vec3);
    void DragUpdate(engine::GameObject*, engine::Vec3 screen);
    void DragComplete(engine::GameObject*, engine::Vec3);
};

// Press, release and throw of the dart, and the flight's descent and rest.
class DartController : public engine::Component, public engine::ICollisionHandler2D {
public:
    engine::Ref<engine::Rigidbody2D> myBody;
    // True from a press on the grab area until the release; a release without it throws nothing.
    bool isHolded = false;
    // Impulse per world unit of drag; it equals the speed gained only while the body's mass is 1.
    float dartMoveSpeed = 1;
    engine::Ref<engine::GameObject> nail, dartHitArea;
    engine::Ref<engine::Collider2D> dartRaycastHitCollider;
    // World positions at z 0; their difference gives the throw its direction and strength.
    engine::Vec3 dragStartPos{}, dragEndPos{};
    // isShooted runs from the throw until rest. The other two mark the descent and the rest as
    // already handled and are reset by the next press.
    bool isShooted = false, isMoveDownRegistered = false, isGroundedRegistered = false;
    bool canPlayDartFallAudio = true;
    // Seconds between impact sounds, and the time still left; the countdown runs only while
    // canPlayDartFallAudio is false.
    float dartFallGapTime = 1.5f, currentDartFallGapTime = 0;

    void Awake() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void ShootTheDart(engine::Vec2 direction, float length);

private:
    void TrackFlight();
};

// A trigger zone: the dart's tip passing through it asks for a refill.
class RespawnTriggerScript : public engine::Component, public engine::ITriggerHandler2D {
public:
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};
