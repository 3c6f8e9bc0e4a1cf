#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class BalloonSpawnner;

// Now and then, for a few seconds, balloons come faster and rise faster.
class BalloonFrequencyController : public engine::Component {
public:
    engine::Ref<BalloonSpawnner> balloonSpawnner;
    float spawnMultiplier = 0.75f;
    float randomMinTime = 6, randomMaxTime = 15;
    float moreBalloonForTime = 5;
    float speedMultiplier = 2;
    float randomTime = 0;

    void Start() override;
    void IncreaseBalloonFrequency();
    void ResetBalloonFrequency();

private:
    void ScheduleNext();
};
