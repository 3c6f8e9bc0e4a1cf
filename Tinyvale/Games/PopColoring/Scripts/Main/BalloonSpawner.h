#pragma once
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "utils/GameUtils/SingletonBehaviour.h"

namespace engine {
class GameObject;
}

namespace Tinyvale::Games::PopColoring::Scripts::Main {

class BalloonDataHandler;

// Drops a balloon every `_spawnInterval` seconds while spawning is on, at a random x of the picture's
// lane; the tap hint rides on the newest balloon.
class BalloonSpawner : public NUX::GameUtils::SingletonBehaviour<BalloonSpawner> {
public:
    float _spawnInterval = 1;
    float leftLimit = 0, rightLimit = 0;
    bool canSpawn = false;
    engine::Ref<engine::GameObject> latestBalloon;
    float timer = 0;

    void SetLimits(float left, float right);
    void InitializeBalloon(engine::GameObject* balloon);
    void SetTutorialOnLatestBalloon();
    void DestroyAllBalloons();

    void Start() override;
    void Update() override;

private:
    engine::Routine TutorialRoutine();
    engine::Ref<BalloonDataHandler> _balloonDataHandler;
};

} // namespace Tinyvale::Games::PopColoring::Scripts::Main
