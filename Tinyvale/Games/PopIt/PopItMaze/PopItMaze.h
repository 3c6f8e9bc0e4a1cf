#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "RyxBase/Common/Scripts/TrueRandomGenerator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/ui/EventSystem.h"
#include "utils/GameUtils/SingletonBehaviour.h"

namespace engine {
class Animator;
class WaypointPath;
} // namespace engine

class MovePlayer;

// The maze pop-its' manager: one maze at a time, in shuffle-bag order.
class PopitMazeManager : public NUX::GameUtils::SingletonBehaviour<PopitMazeManager> {
public:
    std::vector<std::string> puzzleList;
    std::shared_ptr<engine::AudioClip> popSound;
    std::vector<std::shared_ptr<engine::AudioClip>> victorySounds;

    void Start() override;
    void ActivateNextPuzzleList();
    engine::GameObject* currentPuzzle() const { return _currentPuzzle.get(); }

private:
    engine::Ref<engine::GameObject> _currentPuzzle;
    std::optional<Tinyvale::Games::Common::Scripts::TrueRandomGenerator> _randomPuzzleGenerator;
};

// The maze's walker: follows the maze's route once its cells are popped, then cheers.
class AnimalScript : public engine::Component {
public:
    engine::Ref<engine::WaypointPath> _path;
    engine::Ref<engine::Animator> _animator;
    std::string _moveAnimationClip = "Walk", _victoryAnimationClip = "Victory";
    // The route in the maze's own space; made world waypoints on the first frame.
    std::vector<engine::Vec3> localRoute;

    // Before the path's own first frame, which puts the walker on its first point.
    void Awake() override;
    void Start() override;
    void PlayMoveAnimation();
    void PlayVictoryAnimation();
};

// One cell of the maze's path: a finger touching it or sliding onto it pops it, once.
class ChangedSpriteOnPop : public engine::Component,
                           public engine::ui::IPointerEnterHandler,
                           public engine::ui::IPointerDownHandler {
public:
    engine::Ref<engine::SpriteRenderer> _highlightSpriteRenderer;
    std::shared_ptr<engine::Sprite> _popSprite, _highlightSprite;
    bool isPopped = false;
    engine::Event<> OnPop;

    void Start() override;
    void OnPointerEnter(engine::ui::PointerEventData&) override { Pop(); }
    void OnPointerDown(engine::ui::PointerEventData&) override { Pop(); }
    void Pop();

private:
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    engine::Ref<MovePlayer> movePlayer;
};

// A maze: its cells, the animal at the start and the fruit at the end.
class MovePlayer : public engine::Component {
public:
    static constexpr float kWalkSeconds = 5, kCelebrateSeconds = 3;

    engine::Ref<AnimalScript> animal;
    engine::Ref<engine::GameObject> fruit;
    int count = 0;
    int totalPop = 20;
    bool isComplete = false;

    void Start() override;
    void UpdateCountAndCheckForCompletion();
    void SetTutorial();
    void NextGame();
    void PlayVictoryAnimation();
    const std::vector<engine::Ref<ChangedSpriteOnPop>>& pops() const { return _pops; }

private:
    engine::Routine Walk();
    std::vector<engine::Ref<ChangedSpriteOnPop>> _pops;
};
