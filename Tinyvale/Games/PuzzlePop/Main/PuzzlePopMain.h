/*
 * Declares the parts that carry the puzzle game through its cycles. The manager owns the flow,
 * PuzzleDataHandler holds the state of the puzzle in play, and BalloonSpawner sends up balloons
 * with looks drawn by BalloonDataHandler. Table, background and sound are small singletons that
 * the others call when needed. Two values steer the phases: the count of spawned pieces, which
 * ends the balloon phase at four, and canSpawn, which also decides whether the hint moves on to
 * another balloon.
 */
#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "RyxBase/Core/Scripts/IGameHandler.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "utils/GameUtils/SingletonBehaviour.h"

namespace engine {
class AudioClip;
class GameObject;
class Sprite;
class SpriteRenderer;
class Transform;
} // namespace engine
namespace Tinyvale::Games::Common::Scripts {
class TrueRandomGenerator;
}
namespace Tinyvale::Games::PuzzlePop::Scripts::Puzzle {
class PuzzleHandler;
}

namespace Tinyvale::Games::PuzzlePop::Scripts::Main {

// A new sound needs a clip member and a case in AudioHandler::ClipOf as well, or playing it
// throws.
enum class SoundsLibrary {
    PuzzlePiecePick = 0,
    PuzzleMatchCorrect = 1,
    PuzzleMatchWrong = 2,
    PuzzlePieceAppear = 3,
    PuzzleAppear = 4,
    PuzzlePieceMoveToPosition = 5,
    BalloonPop = 6,
    Victory = 7,
};

// Cycles of two phases: pops of rising balloons now and then drop a puzzle piece onto the table;
// with four pieces there the puzzle rises and the child drags each piece to its quadrant.
class PuzzlePopGameManager : public NUX::GameUtils::SingletonBehaviour<PuzzlePopGameManager>, public IGameHandler {
public:
    // Pop effects are parented here, so they can outlast the balloon that made them.
    engine::Ref<engine::Transform> _effectsParent;
    engine::Ref<Puzzle::PuzzleHandler> _currentPuzzle;
    // True until the first ResetGame.
    bool isFirstTime = true;

    void Start() override { StartGame(); }
    // Runs on the first frame and again at the screen's reveal; only the first call starts the game.
    void StartGame() override;
    void StopGame() override {}
    void ResetGame();
    // Flows begun, the first one included, so in normal play this is one more than puzzlesDone.
    int flowsStarted() const { return _flows; }
    int puzzlesDone() const { return _done; }

private:
    friend class Puzzle::PuzzleHandler;
    engine::Routine GameFlow();
    engine::Ref<class PuzzleDataHandler> _puzzleDataHandler;
    bool _started = false;
    int _flows = 0;
    int _done = 0;
};

// Keeps one cycle's picture, pieces and draw history, and renews them in InitializePuzzleData. It
// decides which pops yield a piece and brings up the puzzle once there are enough.
class PuzzleDataHandler : public NUX::GameUtils::SingletonBehaviour<PuzzleDataHandler> {
public:
    std::string _puzzleTemplate;
    std::string _puzzlePieceTemplate;
    // The pictures by sprite name: only the picture in play is painted.
    std::vector<std::string> _puzzleSpriteList;

    // The pieces of this cycle. Entries can turn empty when a piece is destroyed, so test each
    // before use.
    std::vector<engine::Ref<engine::GameObject>> _puzzlePieceList;
    engine::Ref<Puzzle::PuzzleHandler> _currentPuzzle;
    std::shared_ptr<engine::Sprite> _currentPuzzleSprite;
    // Set at the end of Start; GameFlow waits for it before it resets the data.
    bool isInitialized = false;
    // Runs from 0 to 4 within a cycle and doubles as the part number of the next piece.
    int _numberOfPuzzlePiecesSpawned = 0;
    // The last two answers at most, oldest first.
    std::deque<bool> previousResults;

    PuzzleDataHandler();
    ~PuzzleDataHandler() override;
    void Start() override;
    void OnDestroy() override;
    void InitializePuzzleData();
    std::shared_ptr<engine::Sprite> GetRandomPuzzleSprite();
    bool ShouldSpawnPuzzlePiece();
    void SpawnPuzzlePiece(engine::Vec3 position);
    void OnPuzzlePieceSpawn();
    Puzzle::PuzzleHandler* SpawnPuzzle(std::function<void()> onComplete);
    void SetAllPuzzlePiecesDraggable();
    void SetTutorialOnDraggablePiece(Puzzle::PuzzleHandler* puzzleHandler);

private:
    std::unique_ptr<Tinyvale::Games::Common::Scripts::TrueRandomGenerator> _randomPuzzleSpriteGenerator;
    // -1 means no listener was added, so OnDestroy has nothing to remove.
    int _idleHintListener = -1;
};

struct BalloonData {
    std::shared_ptr<engine::Sprite> sprite;
    engine::Color burstColor = engine::Color::White();
};

// Draws a random look for each new balloon. The list must be filled before the generator is built,
// as its size is taken then.
class BalloonDataHandler : public engine::Component {
public:
    std::string _balloonTemplate;
    std::vector<BalloonData> _balloonDataList;

    BalloonDataHandler();
    ~BalloonDataHandler() override;
    void Start() override;
    BalloonData GetRandomBalloonData();

private:
    std::unique_ptr<Tinyvale::Games::Common::Scripts::TrueRandomGenerator> _randomBalloonGenerator;
};

class BalloonSpawner : public NUX::GameUtils::SingletonBehaviour<BalloonSpawner> {
public:
    // Largest distance from x = 0 at which a balloon may start; worked out in Start from the
    // view's width.
    float spawnLimitPoint = 0;
    float _spawnInterval = 1.2f;
    // While this is false the timer stands still too, and it resumes from the same value.
    bool canSpawn = false;
    engine::Ref<engine::GameObject> latestBalloon;
    float timer = 0;

    void Start() override;
    void Update() override;
    // Stops a hint routine that is still waiting for a balloon.
    void OnDisable() override { StopAllCoroutines(); }
    void InitializeBalloon(engine::GameObject* balloon);
    void InitializeTutorial();
    void SetTutorialOnLatestBalloon();
    void DestroyAllBalloons();
    engine::GameObject* hintedBalloon() const { return _hinted.get(); }

private:
    engine::Routine TutorialRoutine();
    engine::Ref<BalloonDataHandler> _balloonDataHandler;
    // The balloon that got the last hint; reads as null once that balloon is destroyed.
    engine::Ref<engine::GameObject> _hinted;
};

class TableHandler : public NUX::GameUtils::SingletonBehaviour<TableHandler> {
public:
    std::vector<engine::Ref<engine::Transform>> _piecePositions;
    int currentSlotIndex = 0;

    // Spaces the slots with the edges left out, so no piece rests on the rim of the view.
    void Start() override { InitializePositions(true); }
    void InitializePositions(bool ignoreEdges);
    engine::Transform* GetNextFreeSlot();
    // x of slot i of n across a view of half width w.
    static float SlotX(int i, int n, float w, bool ignoreEdges);
};

class BgHandler : public NUX::GameUtils::SingletonBehaviour<BgHandler> {
public:
    engine::Ref<engine::SpriteRenderer> _puzzleBg;
    void SetPuzzleBgActive(bool active);
};

class AudioHandler : public NUX::GameUtils::SingletonBehaviour<AudioHandler> {
public:
    using Clip = std::shared_ptr<engine::AudioClip>;
    Clip _puzzlePiecePickAudio, _puzzleMatchCorrectAudio, _puzzleMatchWrongAudio, _puzzlePieceAppearAudio, _puzzleAppearAudio,
        _puzzlePieceMoveToPositionAudio, _balloonPopAudio, _victoryAudio;

    // Throws std::out_of_range (argument "soundName") for a value outside the library.
    void PlaySound(SoundsLibrary soundName);
    // The reference points at a member, so it is good only as long as the handler lives.
    const Clip& ClipOf(SoundsLibrary soundName) const;
};

namespace TutorialHandler {
// Sets the hint's mode and target only; ShowTutorial is the separate step that asks for it to
// appear.
void SetTapTutorial(engine::Transform* targetTransform);
void SetSwipeStraightTutorial(engine::Transform* targetTransform, engine::Transform* startTransform);
void ShowTutorial(bool forceShow);
} // namespace TutorialHandler

} // namespace Tinyvale::Games::PuzzlePop::Scripts::Main
