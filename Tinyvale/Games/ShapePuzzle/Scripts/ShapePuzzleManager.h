#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "RyxBase/Common/Scripts/TrueRandomGenerator.h"
#include "RyxBase/Core/Scripts/IGameHandler.h"
#include "core/PluginManager.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "utils/GameUtils/SingletonBehaviour.h"

namespace ShapePuzzle {

class ShadowMatchShelfGameManager;

// The series of shelf puzzles: each slides in from the right, is matched and popped, and slides out
// to the left as the next (from a shuffle bag) comes.
class ShapePuzzleManager : public NUX::GameUtils::SingletonBehaviour<ShapePuzzleManager>, public IGameHandler {
public:
    using Clip = PluginManager::AudioClipPtr;
    static constexpr float SLIDE_DURATION = 1.f;
    static constexpr float kNextPuzzleDelay = 1.25f;

    std::vector<std::string> _puzzleList;
    Clip _popSound, _spawnSound, correctSound, pickSound, wrongSound, levelCompleteSound;
    bool isFirstOpen = true;
    // The name the goal log line gives this series.
    std::string seriesName = "ShapePuzzles";

    void StartGame() override;
    void StopGame() override {}
    engine::Routine ActivateNextPuzzleList(float delay);
    void PlayPopSound();
    ShadowMatchShelfGameManager* GetCurrentPuzzle() const;
    void InitializeBoundaries();

    float leftBoundary() const { return leftBoundary_; }
    float rightBoundary() const { return rightBoundary_; }
    int puzzlesCompleted() const { return puzzlesCompleted_; }
    int currentPuzzleIndex() const { return currentIndex_; }

private:
    void OnPuzzleComplete();
    std::optional<Tinyvale::Games::Common::Scripts::TrueRandomGenerator> _randomPuzzleGenerator;
    engine::Ref<ShadowMatchShelfGameManager> _currentPuzzle;
    float leftBoundary_ = 0, rightBoundary_ = 0;
    int puzzlesCompleted_ = 0;
    int currentIndex_ = -1;
    bool started_ = false;
};

} // namespace ShapePuzzle
