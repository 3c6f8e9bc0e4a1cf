/*
 * Spawns rising balloons one after another. GenerateGameData picks an entry, lets SetBalloonData
 * create the balloon, waits for the interval and then starts its own next run; now and then
 * MiddleSpawnCheck adds an extra balloon halfway up. Two flags, set here and by
 * BalloonFrequencyController, steer new balloons: speedChangeInProgress gives them the changed
 * speed, and freqChangeMiddleSpawnBan keeps the extra ones from appearing halfway up.
 */
#include "Tinyvale/Games/Balloons/RisingBalloons/BalloonSpawnner.h"

#include <algorithm>
#include <cmath>

#include "Tinyvale/Games/Balloons/Common/BalloonDataSetter.h"
#include "Tinyvale/Games/Balloons/Common/BalloonTapHandler.h"
#include "Tinyvale/Games/Balloons/Common/RandomFromListGetter.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "core/ScreenBoundsManager.h"

namespace {
engine::Ref<BalloonSpawnner>& InstanceRef() {
    static engine::Ref<BalloonSpawnner> instance;
    return instance;
}
} // namespace

BalloonSpawnner* BalloonSpawnner::Instance() { return InstanceRef().get(); }

void BalloonSpawnner::Awake() {
    if (!InstanceRef()) InstanceRef() = engine::Ref<BalloonSpawnner>(this);
}

void BalloonSpawnner::Start() {
    // Remembered as the normal value, because BalloonFrequencyController multiplies
    // balloonSpawnInterval in place.
    defaultBalloonSpawnInterval = balloonSpawnInterval;
    // Missing data counts as no entries, and then neither Start nor RestartSpawn begins a run, so
    // GenerateGameData can index and take the remainder by this count.
    maxBalloonDataIndex = balloonDataSO ? static_cast<int>(balloonDataSO->balloonData.size()) : 0;
    _initialXRange = ScreenBoundsManager::GetScreenHalfWidth() - xRangeOffset;
    if (maxBalloonDataIndex == 0) {
        engine::Log::Error("BalloonSpawnner: the balloon family has no entries; nothing will spawn");
        return;
    }
    if (spawnOnStart) generateGameDataRoutine = StartCoroutine(GenerateGameData(false));
}

namespace {
// A balloon still in play under the balloon parent (not a fallen string, not one popped this frame).
bool IsLiveBalloon(engine::Transform* child) {
    auto* tap = child->gameObject()->GetComponent<BalloonTapHandler>();
    return tap && tap->canClick;
}
} // namespace

int BalloonSpawnner::balloonsOnScreen() const {
    int n = 0;
    if (balloonParent)
        for (int i = 0; i < balloonParent->childCount(); ++i) n += IsLiveBalloon(balloonParent->GetChild(i)) ? 1 : 0;
    return n;
}

void BalloonSpawnner::RestartSpawn() {
    // Must come before the coroutine, which ends at once while canSpawn is false.
    canSpawn = true;
    if (maxBalloonDataIndex > 0) generateGameDataRoutine = StartCoroutine(GenerateGameData(false));
}

engine::Routine BalloonSpawnner::GenerateGameData(bool isMiddleSpawn) {
    // Ending here also ends the chain, since the next run is started further down; RestartSpawn
    // begins a new one.
    if (!canSpawn) co_return;
    co_await engine::NextFrame{};
    int count = maxBalloonDataIndex;
    if (isContinousBalloonData) {
        currentBalloonData = &balloonDataSO->balloonData[_currentBalloonDataIndex];
        // Goes through the entries in order and wraps around: with three of them, 2 is followed by
        // 0.
        _currentBalloonDataIndex = (_currentBalloonDataIndex + 1) % count;
    } else {
        int i = RandomFromListGetter::GetRandomNonRepetitiveNumber(_usedBalloonIndexSet, count, true,
                                                                    lastElementsRelaxationForBalloon);
        currentBalloonData = &balloonDataSO->balloonData[i];
    }
    SetBalloonData(isMiddleSpawn);
    // An extra balloon must not schedule another run, or each one would start a second chain
    // beside the main one.
    if (isMiddleSpawn) co_return;
    co_await engine::WaitForSeconds(balloonSpawnInterval);
    generateGameDataRoutine = StartCoroutine(GenerateGameData(false));
    if (!noMiddleSpawn && !isContinousBalloonData) {
        ++_generatedCounter;
        // The count is not reset here, so from the minimum onwards each regular spawn makes a
        // check.
        if (_generatedCounter >= minimumGeneratedVal) StartCoroutine(MiddleSpawnCheck());
    }
}

engine::Routine BalloonSpawnner::MiddleSpawnCheck() {
    co_await engine::NextFrame{};
    int r = engine::Random::Range(0, 3);
    // The draw gives 0, 1 or 2, so an extra balloon comes one time in three, or surely when few
    // balloons are left in play.
    if (r == 0 || balloonsOnScreen() < middleSpawnBalloonFactor) StartCoroutine(GenerateGameData(true));
}

void BalloonSpawnner::SetBalloonData(bool isMiddleSpawn) {
    if (!canSpawn || !currentBalloonData || !balloonDataSO) return;
    engine::GameObject* balloon = engine::Instantiate(balloonDataSO->balloonTemplate, balloonParent.get());
    if (!balloon) return;
    auto* t = balloon->transform();
    // A fixed point wins over the other placements. During the ban an extra balloon starts from
    // _initialYPos like a regular one.
    if (isFixedSpawnPoint) t->SetPosition(fixedSpawnPos);
    else if (!isMiddleSpawn || freqChangeMiddleSpawnBan) t->SetPosition(RandomSpawnPosition());
    else t->SetPosition(MiddleSpawnPosition());

    // The template's scale is read before it is set to zero, as it is the size the balloon grows
    // back to.
    engine::Vec3 scale = t->localScale();
    t->SetLocalScale({0, 0, 0});
    engine::DoScale(t, scale, 0.3f);

    auto* setter = balloon->GetComponent<BalloonDataSetter>();
    if (setter) {
        const BalloonDataSO::BalloonData& entry = *currentBalloonData;
        BalloonApplyOptions options;
        if (isDoSortOrderThing)
            options.afterAttachment = [this](BalloonDataSetter& s) {
                s.SetSortingOrder(currentSortOrder);
                currentSortOrder += sortOrderIncreaseFactor;
            };
        options.movement = [this, &entry](BalloonDataSetter& s) {
            // During a speed change a new balloon joins at the current speed and defaultMoveSpeed
            // stays untouched, so the base for the multiplier is not lost.
            if (speedChangeInProgress) {
                if (entry.overRideBalloonMovement) s.SetBalloonMovementData(true, entry.balloonMoveDirection, currentMoveSpeed);
                else s.SetBalloonMovementData(false, BalloonDataSO::BalloonMoveDirection::Top, 0);
            } else if (entry.overRideBalloonMovement) {
                s.SetBalloonMovementData(true, entry.balloonMoveDirection, entry.balloonMoveSpeed);
                defaultMoveSpeed = entry.balloonMoveSpeed;
            } else {
                s.SetBalloonMovementData(false, BalloonDataSO::BalloonMoveDirection::Top, 0);
                defaultMoveSpeed = 0;
            }
        };
        ApplyBalloonData(*balloonDataSO, entry, *setter, options);
    }
    engine::Destroy(balloon, balloonDestroyTime);
}

// Keeps a new balloon away from the last one by pushing it outwards, and mirrors it when it leaves
// the range. With a minimum of 2, a range of 5 and the last at 4, a draw of 4.5 moves to 6, flips
// to -6 and is clamped to -5.
engine::Vec3 BalloonSpawnner::RandomSpawnPosition() {
    float R = _initialXRange, P = _prevSpawnPos.x;
    float x = engine::Random::Range(-R, R);
    float gap = std::fabs(x - P);
    if (gap < MINIMUM_DISTANCE_OFFSET) {
        float g = MINIMUM_DISTANCE_OFFSET - gap;
        if (x < P) {
            x -= g;
            if (x <= -R) x = -x;
        } else if (x > P) {
            x += g;
            if (x >= R) x = -x;
        }
    }
    x = std::clamp(x, -R, R);
    _prevSpawnPos = {x, _initialYPos, 0};
    return _prevSpawnPos;
}

// Finds the live balloon closest to height 0 and goes to the other side of it. With the nearest at
// x 3 and a range of 5, 3 - 10 is -7, clamped to -5. Without any balloon x is 0 + 10, which ends
// at the right edge.
engine::Vec3 BalloonSpawnner::MiddleSpawnPosition() const {
    engine::Vec3 nearest{};
    float best = 100;
    if (balloonParent)
        for (int i = 0; i < balloonParent->childCount(); ++i) {
            if (!IsLiveBalloon(balloonParent->GetChild(i))) continue;
            engine::Vec3 p = balloonParent->GetChild(i)->position();
            if (p.x == 0 && p.y == 0 && p.z == 0) continue;
            if (std::fabs(p.y) < best) {
                best = std::fabs(p.y);
                nearest = p;
            }
        }
    float x = nearest.x > 0 ? nearest.x - 10 : nearest.x + 10;
    x = std::clamp(x, -_initialXRange, _initialXRange);
    return {x, engine::Random::Range(-1.f, 1.f), nearest.z};
}

void BalloonSpawnner::ApplyCurrentSpeedToBalloons() {
    if (!balloonParent) return;
    for (int i = 0; i < balloonParent->childCount(); ++i)
        if (auto* s = balloonParent->GetChild(i)->gameObject()->GetComponent<BalloonDataSetter>())
            s->SetBalloonMoveSpeedOnly(currentMoveSpeed);
}

void BalloonSpawnner::IncreaseDecreaseBalloonSpeed(float m) {
    // Starts from the default speed, so repeated calls do not compound: a default of 3 with a
    // factor of 2 gives 6 both times.
    currentMoveSpeed = defaultMoveSpeed * m;
    ApplyCurrentSpeedToBalloons();
    speedChangeInProgress = true;
    freqChangeMiddleSpawnBan = true;
}

void BalloonSpawnner::SetBalloonMoveSpeedToDefault() {
    speedChangeInProgress = false;
    // New balloons use their own speed again at once, while LateBanRemove follows 3 seconds later.
    // Balloons already in the air are not changed here.
    Invoke([this] { LateBanRemove(); }, 3.f);
}

void BalloonSpawnner::DestroyAllBalloons() {
    if (!balloonParent) return;
    // The handlers are collected first because popping may change the children being counted, and
    // each Ref is tested again since one pop may remove another balloon.
    std::vector<engine::Ref<BalloonTapHandler>> handlers;
    for (int i = 0; i < balloonParent->childCount(); ++i)
        if (auto* h = balloonParent->GetChild(i)->gameObject()->GetComponent<BalloonTapHandler>()) handlers.emplace_back(h);
    for (auto& h : handlers)
        if (h) h->PlayPopEffect();
}
