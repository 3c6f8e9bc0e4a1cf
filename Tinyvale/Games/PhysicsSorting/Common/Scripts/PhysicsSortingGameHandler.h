#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "utils/GameUtils/SingletonBehaviour.h"

namespace engine {
class AudioClip;
class Collider2D;
class GameObject;
class Transform;
} // namespace engine
class HandTutorial;
namespace RyxBase::GameTemplates::DragAndBounceGame::Scripts {
class ScreenColliderHandler;
}

namespace PhysicsSorting::Common::Scripts {

class ContainerHandler;
class ObjectHandler;

// One level: objects of each kind rain down and are dragged into the basket of their kind; when every
// basket holds its share the level ends and the next one is wiped in.
class PhysicsSortingGameHandler : public NUX::GameUtils::SingletonBehaviour<PhysicsSortingGameHandler> {
public:
    // Template data.
    int _noOfObjects = 3;
    std::vector<std::string> _objectTemplates;
    std::vector<engine::Ref<ContainerHandler>> _containerHandlers;
    std::vector<engine::Vec2> containerPositionsFromCentreLeft;
    std::vector<engine::Ref<engine::Transform>> _dropPoints;
    std::vector<engine::Ref<engine::Transform>> _otherThingsToScale;
    bool isSpawnLow = false;
    engine::Ref<HandTutorial> _handTutorial;

    std::vector<engine::Ref<ObjectHandler>> _unsortedObjectsList, _sortedObjectsList;
    engine::Ref<engine::Transform> _objectParent;
    engine::Ref<RyxBase::GameTemplates::DragAndBounceGame::Scripts::ScreenColliderHandler> _screenColliderHandler;
    float _screenX = 0;
    float _spawnPosY = 0;
    float scaleFactor = 1;

    void Awake() override;
    void OnEnable() override;

    void SetObjects(const std::string& objectTemplate, int index);
    void SetBackSprite(const std::shared_ptr<engine::Sprite>& sprite, int index);
    void SetFrontSprite(const std::shared_ptr<engine::Sprite>& sprite, int index);
    void GenerateObj(const std::string& objectTemplate, ContainerHandler* containerHandler, int index);
    engine::Vec3 GetRandomSpawnPos(const std::string& objectTemplate, int index);
    engine::Transform* GetObjectParent();
    void AddToSortedObjects(ObjectHandler* objectHandler);
    void SetInteractionWithObjectHandlers(const std::vector<engine::Ref<ObjectHandler>>& objectsHandlers, engine::Collider2D* col,
                                          bool isInteractable);
    void ResetGame();
    void OnGameComplete();
    void ShowTutorial();
    void HideTutorial();
    bool completed() const { return _completed; }

private:
    engine::Routine StartGame();
    // How many objects a kind spawns: one per look, or _noOfObjects.
    int CountOf(const std::string& objectTemplate) const;
    bool _completed = false;
};

// The game: its levels in turn, endlessly, with the level-change wipe.
class PhysicsSortingHandler : public NUX::GameUtils::SingletonBehaviour<PhysicsSortingHandler> {
public:
    static constexpr float kChangeDelay = 1.5f;

    std::vector<engine::Ref<PhysicsSortingGameHandler>> gameList;
    std::shared_ptr<engine::AudioClip> _eatAudio, _wrongAudio, _transitionAudio;
    int currentGameIndex = 0;

    void Start() override;
    void ChangeGame(std::function<void()> resetAction);
    int levelsCompleted() const { return levelsCompleted_; }

private:
    engine::Routine ChangeAfterDelay(std::function<void()> resetAction);
    int levelsCompleted_ = 0;
};

} // namespace PhysicsSorting::Common::Scripts
