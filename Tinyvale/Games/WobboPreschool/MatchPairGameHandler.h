/*
 * Holds the pair game's pictures, colours and sounds where the board and its cells reach them
 * through Instance(), and deals a new board whenever ActivateNextPuzzle is called.
 */
#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "RyxBase/Common/Scripts/TrueRandomGenerator.h"
#include "core/PluginManager.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "utils/GameUtils/SingletonBehaviour.h"

namespace WobboPreschool { class MatchThePairPuzzleHandler; }

// Chooses each puzzle's three objects (a bag over all of them) and three panel colours.
class MatchPairGameHandler : public NUX::GameUtils::SingletonBehaviour<MatchPairGameHandler> {
public:
    using Clip = PluginManager::AudioClipPtr;

    engine::Ref<WobboPreschool::MatchThePairPuzzleHandler> _gameTemplate;
    // Needs at least three entries, or ActivateNextPuzzle logs an error and deals nothing.
    std::vector<std::shared_ptr<engine::Sprite>> _popObjectSprites;
    std::vector<engine::Color> _gameColors;
    Clip wrong, popSound, victory, correct;
    // The board clears this on the first pick, so the tutorial shows once for this handler.
    bool isFirstOpen = true;

    void Start() override;
    void ActivateNextPuzzle();
    int puzzlesStarted() const { return puzzlesStarted_; }

private:
    std::vector<engine::Color> GetRandomColor();
    std::optional<Tinyvale::Games::Common::Scripts::TrueRandomGenerator> _randomObjectGenerator, _randomColorGenerator;
    // Goes up only when a full set of three was drawn.
    int puzzlesStarted_ = 0;
};
