/*
 * Holds the score of the current session beside the best one and gives both out as const
 * references, so a caller that wants to compare with an earlier value must copy it first.
 */
#pragma once
#include <string>

#include "engine/core/BigInteger.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class BigNumberUIDisplay;

// The bug smash score and its stored best.
class PointManager : public engine::Component {
public:
    // Template data.
    std::string gameScoreKey = "Minigame_Runner_HighScore";
    engine::Ref<BigNumberUIDisplay> uiDisplay;
    engine::Ref<BigNumberUIDisplay> highScoreDisplay;
    // Kept as text and parsed at each use; text that does not parse adds nothing.
    std::string testNo = "1000";

    void Start() override;
    void AddPoints(const engine::BigInteger& amount);
    void ResetSession();
    const engine::BigInteger& GetCurrentPoints() const { return _currentPoints; }
    const engine::BigInteger& GetHighScore() const { return _highScore; }
    // Adds the amount written in testNo.
    void AddSomePoints();

private:
    void RefreshDisplays();
    engine::BigInteger _currentPoints;
    engine::BigInteger _highScore;
};
