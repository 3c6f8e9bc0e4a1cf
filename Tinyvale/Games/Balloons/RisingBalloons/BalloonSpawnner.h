/*
 * Holds the tunable settings, running state and placement rules of a component that brings up
 * balloons. Its public fields are plain values that a builder fills in after adding the component,
 * while the private routines and counters carry the state from one balloon to the next. The inline
 * setters only write fields, so a change of interval or flag has no effect until the spawning code
 * next reads it.
 */
#pragma once
#include <memory>
#include <vector>

#include "Tinyvale/Games/Balloons/Common/BalloonDataSO.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine { class Transform; }

// The rising-balloon game: a chain of spawn routines brings one balloon of the family every interval
// at a random place below the screen, now and then one in the middle, and speed changes on request.
class BalloonSpawnner : public engine::Component {
public:
    static BalloonSpawnner* Instance();

    std::shared_ptr<BalloonDataSO> balloonDataSO;
    engine::Ref<engine::Transform> balloonParent;
    float balloonSpawnInterval = 2.5f;
    float defaultBalloonSpawnInterval = 0;
    bool isFixedSpawnPoint = false;
    engine::Vec3 fixedSpawnPos{};
    float MINIMUM_DISTANCE_OFFSET = 2.5f;
    float xRangeOffset = 1.5f;
    // The game builder replaces this with minus the sum of half the screen height and
    // kSpawnMargin: a half height of 5 gives -(5 + 1.6) = -6.6.
    float _initialYPos = -7.5f;
    // Filled from CrossingLifetime at the slowest speed in the family, so that even the slowest
    // balloon is out of sight before its time is up.
    float balloonDestroyTime = 0;
    int lastElementsRelaxationForBalloon = 3;
    bool isContinousBalloonData = false;
    bool noMiddleSpawn = false;
    int minimumGeneratedVal = 3;
    int middleSpawnBalloonFactor = 4;
    bool canSpawn = true;
    bool spawnOnStart = true;
    bool isDoSortOrderThing = false;
    int currentSortOrder = 2;
    int sortOrderIncreaseFactor = 2;
    float defaultMoveSpeed = 0;
    float currentMoveSpeed = 0;
    bool speedChangeInProgress = false;
    bool freqChangeMiddleSpawnBan = false;

    // Read-only state, for bindings and tests.
    float initialXRange() const { return _initialXRange; }
    engine::Vec3 prevSpawnPos() const { return _prevSpawnPos; }
    int generatedCounter() const { return _generatedCounter; }
    int currentBalloonDataIndex() const { return _currentBalloonDataIndex; }
    const std::vector<int>& usedBalloonIndexSet() const { return _usedBalloonIndexSet; }
    int balloonsOnScreen() const;

    void Awake() override;
    void Start() override;

    void SetCanSpawn(bool value) { canSpawn = value; }
    void RestartSpawn();
    void DestroyAllBalloons();
    void SetBalloonSpawnIntervalThroughCode(float interval) { balloonSpawnInterval = interval; }
    // Multiplies the current interval, not the default, so calls compound: from 2.5, two calls
    // with 0.5 give 1.25 and then 0.625.
    void IncreaseDecresaeBalloonSpawnIntervalWithMultiplier(float m) { balloonSpawnInterval *= m; }
    void SetBalloonSpawnIntervalToDefault() { balloonSpawnInterval = defaultBalloonSpawnInterval; }
    void IncreaseDecreaseBalloonSpeed(float m);
    // Applies the current speed-change speed to every balloon on screen.
    void ApplyCurrentSpeedToBalloons();
    void SetBalloonMoveSpeedToDefault();
    engine::Vec3 GetFixedPos() const { return fixedSpawnPos; }

    // Placement rules, public for their tests.
    engine::Vec3 RandomSpawnPosition();
    engine::Vec3 MiddleSpawnPosition() const;

private:
    engine::Routine GenerateGameData(bool isMiddleSpawn);
    engine::Routine MiddleSpawnCheck();
    void SetBalloonData(bool isMiddleSpawn);
    void LateBanRemove() { freqChangeMiddleSpawnBan = false; }

    engine::Vec3 _prevSpawnPos{};
    float _initialXRange = 0;
    // Owns nothing, so the data it points at must outlive every use made of it here.
    const BalloonDataSO::BalloonData* currentBalloonData = nullptr;
    engine::Coroutine generateGameDataRoutine;
    std::vector<int> _usedBalloonIndexSet;
    int _currentBalloonDataIndex = 0;
    int maxBalloonDataIndex = 0;
    int _generatedCounter = 0;
};
