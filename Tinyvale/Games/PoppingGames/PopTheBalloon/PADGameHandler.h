#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Tinyvale/Games/PoppingGames/PopTheBalloon/PTBGameHandler.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "utils/GameUtils/SingletonBehaviour.h"

namespace PoppingGames::PopTheBalloon {

// Three bubbles come up and wait under a hand pointing at the oldest until the first tap sets them
// (and every later one) rising. Starts by itself.
class PADGameHandler : public NUX::GameUtils::SingletonBehaviour<PADGameHandler> {
public:
    // Template data.
    engine::Ref<engine::Transform> _objectParentTransform;
    std::string _objectTemplate;
    std::string _objPopEffect;
    float _balloonFrequency = 1;
    std::vector<std::shared_ptr<engine::Sprite>> _contentSprites;
    std::vector<std::shared_ptr<engine::AudioClip>> _contentAudioClips;
    // A hand standing in the scene, moved and hidden, never copied.
    engine::Ref<engine::GameObject> _handTutorialTemplate;

    // Tappables spawned so far.
    int i = 0;
    // Raised per pop like the game's; nothing listens.
    engine::Event<> OnBalloonBurst;

    void Start() override;
    void Update() override;
    // One more run of the spawning routine (when none runs).
    void StartGame();
    void StopGame();

    const SpawnState& spawnState() const { return _spawn; }

private:
    engine::Routine GenerateObjects();
    void SpawnOne();

    std::vector<ContentData> _contentDataArray;
    SpawnState _spawn;
    // One spawning chain at a time: a resumed hold must not add a second chain to a running one.
    bool _spawning = false;
};

// Moves a bubble at a constant speed, holding it still while the bubbles wait for the first tap.
class PADMoveObject : public engine::Component {
public:
    enum class Direction { Top = 0, Bottom = 1, Left = 2, Right = 3 };

    // Template data.
    Direction _moveDirection = Direction::Top;
    float _speed = 5;

    void Update() override;
    float directionalSpeed() const { return _directionalSpeed; }

private:
    float _directionalSpeed = 0;
};

} // namespace PoppingGames::PopTheBalloon
