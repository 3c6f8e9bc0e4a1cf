/*
 * Keeps a running score and a best score as big integers. Added points raise the running score, a
 * new best is written to the preferences at once, and the displays are redrawn afterwards. Start
 * loads the stored best before its first redraw.
 */
#include "Tinyvale/Games/_1_BugSmash/Games/SimpleBugSmash/Scripts/PointManager.h"

#include "Tinyvale/Games/_1_BugSmash/Games/SimpleBugSmash/Scripts/BigNumberMath.h"
#include "engine/core/Log.h"

void PointManager::Start() {
    _highScore = BigNumberMath::LoadFromPrefs(gameScoreKey);
    engine::Log::Info("High Score: " + BigNumberMath::ToShortString(_highScore));
    ResetSession();
}

void PointManager::AddPoints(const engine::BigInteger& amount) {
    _currentPoints += amount;
    if (_currentPoints > _highScore) {
        _highScore = _currentPoints;
        BigNumberMath::SaveToPrefs(gameScoreKey, _highScore);
        engine::Log::Info("High Score: " + _highScore.ToString());
    }
    RefreshDisplays();
}

void PointManager::ResetSession() {
    // Only the running score goes back to zero; the best one stays in memory and in the
    // preferences.
    _currentPoints = 0;
    RefreshDisplays();
}

void PointManager::AddSomePoints() {
    auto amount = engine::BigInteger::Parse(testNo);
    if (!amount) {
        engine::Log::Warning("PointManager: testNo \"" + testNo + "\" is not a number");
        return;
    }
    AddPoints(*amount);
}

void PointManager::RefreshDisplays() {
    auto* display = uiDisplay.get();
    if (!display) return;
    display->UpdateDisplay(_currentPoints);
    if (auto* best = highScoreDisplay.get()) best->UpdateDisplay(_highScore);
}
