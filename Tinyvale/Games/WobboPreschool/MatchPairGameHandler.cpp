#include "Tinyvale/Games/WobboPreschool/MatchPairGameHandler.h"

#include "Tinyvale/Games/WobboPreschool/MatchThePairPuzzleHandler.h"
#include "engine/core/Log.h"

#include <algorithm>

void MatchPairGameHandler::Start() {
    _randomObjectGenerator.emplace(static_cast<int>(_popObjectSprites.size()));
    ActivateNextPuzzle();
}

std::vector<engine::Color> MatchPairGameHandler::GetRandomColor() {
    _randomColorGenerator.emplace(static_cast<int>(_gameColors.size()));
    std::vector<engine::Color> colours;
    for (int i = 0; i < WobboPreschool::MatchThePairPuzzleHandler::kPairs; ++i) {
        int k = _randomColorGenerator->GetTrueRandomIndex();
        colours.push_back(k >= 0 ? _gameColors[static_cast<size_t>(k)] : engine::Color::White());
    }
    return colours;
}

void MatchPairGameHandler::ActivateNextPuzzle() {
    // Three different objects make the puzzle; fewer cannot fill the board.
    if (!_gameTemplate || !_randomObjectGenerator || _popObjectSprites.size() < WobboPreschool::MatchThePairPuzzleHandler::kPairs) {
        engine::Log::Error("MatchThePair: needs a board and at least three objects");
        return;
    }
    // A bag that runs out mid-puzzle refills, and its first draws may bring back an object this puzzle
    // already has: the same picture on four cells, two of them not a pair. Such draws are skipped.
    std::vector<int> chosen;
    for (int tries = 0; chosen.size() < WobboPreschool::MatchThePairPuzzleHandler::kPairs && tries < 4 * static_cast<int>(_popObjectSprites.size()); ++tries) {
        int k = _randomObjectGenerator->GetTrueRandomIndex();
        if (k >= 0 && std::find(chosen.begin(), chosen.end(), k) == chosen.end()) chosen.push_back(k);
    }
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    for (int k : chosen) sprites.push_back(_popObjectSprites[static_cast<size_t>(k)]);
    if (sprites.size() < WobboPreschool::MatchThePairPuzzleHandler::kPairs) return;
    ++puzzlesStarted_;
    _gameTemplate->Initialize(sprites, GetRandomColor());
}
