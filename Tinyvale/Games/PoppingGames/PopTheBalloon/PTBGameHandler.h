#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RyxBase/Core/Scripts/IGameHandler.h"
#include "Tinyvale/Games/PoppingGames/PopTheBalloon/PopTheBalloonTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace PoppingGames::PopTheBalloon {

// Where the spawners put their tappables and in which order they draw; shared by both games.
struct SpawnState {
    static constexpr float MINIMUM_DISTANCE_OFFSET = 2.5f;

    float _initialYPos = 0;
    float _initialXRange = 0;
    int _currentSortingOrder = 1;
    int _currentContentIndex = -1;
    engine::Vec3 _prevSpawnPos{};

    // A point at least MINIMUM_DISTANCE_OFFSET across from the last one.
    engine::Vec3 GetRandomPos();
    ContentData GetNextContentData(const std::vector<ContentData>& contents);
    void UpdateSortingOrder();
};

// Balloons holding pictures rise from below; a tap pops one and says its picture's name. A hand rides
// on a balloon until the child's first tap (remembered in the stored settings).
class PTBGameHandler : public engine::Component, public IGameHandler {
public:
    // Template data.
    engine::Color _bgColor{0, 0, 0, 0};
    engine::Ref<engine::Transform> _objectParentTransform;
    std::string _objectTemplate;
    std::string _objPopEffect;
    float _balloonFrequency = 1;
    std::vector<std::shared_ptr<engine::Sprite>> _contentSprites;
    std::vector<std::shared_ptr<engine::AudioClip>> _contentAudioClips;
    std::string _handTutorialTemplate;

    // Raised once per popped tappable, inside its tap and before it goes; other components (a rhyme
    // game on the same object) add their handlers before StartGame.
    engine::Event<> OnBalloonBurst;

    void Start() override;
    void StartGame() override;
    void StopGame() override;

    const SpawnState& spawnState() const { return _spawn; }
    engine::GameObject* handTutorial() const { return _handTutorial.get(); }

private:
    engine::Routine GenerateObjects();
    void SpawnOne();
    std::string FirstTapKey() const;

    std::vector<ContentData> _contentDataArray;
    SpawnState _spawn;
    engine::Ref<engine::GameObject> _handTutorial;
};

} // namespace PoppingGames::PopTheBalloon
