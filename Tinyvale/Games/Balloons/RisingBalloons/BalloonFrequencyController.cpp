/*
 * Alternates between calm and busy phases by changing the spawner's interval and speed, with
 * Invoke carrying it from one phase to the next.
 */
#include "Tinyvale/Games/Balloons/RisingBalloons/BalloonFrequencyController.h"

#include "Tinyvale/Games/Balloons/RisingBalloons/BalloonSpawnner.h"
#include "engine/core/Random.h"

void BalloonFrequencyController::Start() { ScheduleNext(); }

void BalloonFrequencyController::ScheduleNext() {
    randomTime = engine::Random::Range(randomMinTime, randomMaxTime);
    Invoke([this] { IncreaseBalloonFrequency(); }, randomTime);
}

void BalloonFrequencyController::IncreaseBalloonFrequency() {
    if (auto* s = balloonSpawnner.get()) {
        // Multiplies the current value, so 2 seconds become 1.5 at 0.75. The next boost is
        // scheduled only after the reset, so boosts do not pile up.
        s->balloonSpawnInterval *= spawnMultiplier;
        s->currentMoveSpeed = speedMultiplier * s->defaultMoveSpeed;
        // Reads currentMoveSpeed, which must therefore be set first.
        s->ApplyCurrentSpeedToBalloons();
        s->speedChangeInProgress = true;
        s->freqChangeMiddleSpawnBan = true;
    }
    Invoke([this] { ResetBalloonFrequency(); }, moreBalloonForTime);
}

void BalloonFrequencyController::ResetBalloonFrequency() {
    if (auto* s = balloonSpawnner.get()) {
        s->SetBalloonSpawnIntervalToDefault();
        s->SetBalloonMoveSpeedToDefault();
    }
    ScheduleNext();
}
