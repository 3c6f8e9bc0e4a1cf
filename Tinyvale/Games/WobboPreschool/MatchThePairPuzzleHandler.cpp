/*
 * Plays one board: it deals the pictures to the cells, judges taps two at a time and moves on once
 * three pairs are found. Awake gathers the cells, Initialize resets them for a new board, and each
 * cell reports its taps to SelectObject, where _isSelected tells a first pick from a second. The
 * last pair raises LevelComplete, whose listener calls OnComplete. After the closing wait the game
 * handler is asked for the next puzzle, which comes back in through Initialize.
 */
#include "Tinyvale/Games/WobboPreschool/MatchThePairPuzzleHandler.h"

#include <string>

#include "RyxBase/Common/Scripts/VictoryAnimationHandler.h"
#include "Tinyvale/Games/PopIt/Common/PopLearnUtils.h"
#include "Tinyvale/Games/WobboPreschool/MatchPairGameHandler.h"
#include "Tinyvale/Games/WobboPreschool/MatchThePairElement.h"
#include "core/PluginManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "utils/CustomExtensions.h"

namespace WobboPreschool {

using Tinyvale::Games::Common::Scripts::TutorialMode;
using Tinyvale::Games::Pop_Learn::Common::Scripts::PopLearnUtils;

namespace {
void Play(const PluginManager::AudioClipPtr& clip) {
    if (auto* app = PluginManager::Instance()) app->PlaySound(clip);
}
MatchPairGameHandler* Game() { return MatchPairGameHandler::Instance(); }
} // namespace

void MatchThePairPuzzleHandler::Awake() {
    // Cells are stored panel by panel, two to a panel; Initialize relies on that order to find a
    // cell's colour.
    pairPool.clear();
    for (auto& panel : panels) {
        if (!panel) continue;
        auto* t = panel->transform();
        for (int c = 0; c < t->childCount(); ++c)
            if (auto* cell = t->GetChild(c)->gameObject()->GetComponent<MatchThePairElement>()) pairPool.emplace_back(cell);
    }
}

void MatchThePairPuzzleHandler::PointHint(engine::Transform* target) {
    PopLearnUtils::SetTutorialMode(TutorialMode::Tap, target, nullptr);
}

void MatchThePairPuzzleHandler::Initialize(const std::vector<std::shared_ptr<engine::Sprite>>& sprites,
                                           const std::vector<engine::Color>& panelColors) {
    _objectSprites = sprites;
    if (backPanel) {
        // The last board's shrink may end on this very frame; it must not shrink the new one.
        engine::Tweens::Kill(backPanel.get());
        backPanel->SetLocalScale({1, 1, 1});
    }
    for (size_t i = 0; i < panels.size() && i < panelColors.size(); ++i)
        if (panels[i]) panels[i]->color = panelColors[i];
    std::vector<int> order;
    // Lists each sprite index twice, so three sprites give 0,0,1,1,2,2 before the shuffle. Two
    // equal numbers are what makes a pair.
    for (int i = 0; i < static_cast<int>(sprites.size()); ++i) order.push_back(i), order.push_back(i);
    CustomExtensions::Shuffle(order);
    for (size_t k = 0; k < pairPool.size() && k < order.size(); ++k) {
        auto* cell = pairPool[k].get();
        if (!cell) continue;
        // Set before the cell's Initialize, which hands this tag on to the tap check.
        cell->objectTag = std::to_string(order[k]);
        // Two cells per panel: cells 0 and 1 belong to panel 0, cells 4 and 5 to panel 2.
        const size_t panel = k / 2;
        cell->Initialize(sprites[static_cast<size_t>(order[k])], panel < panelColors.size() ? panelColors[panel] : engine::Color::White());
        // A match on the last board switched taps off and marked the cell as matched, so both are
        // undone here.
        cell->isTappable = true;
        cell->isMatched = false;
    }
    _count = 0;
    _isSelected = false;
    _firstObj.Reset();
    _secondObj.Reset();
    PointHint(GetFirstUnpaired());
}

engine::Transform* MatchThePairPuzzleHandler::GetFirstUnpaired() {
    // Goes in pool order, so the hint moves from the first panel towards the last as pairs are
    // found.
    for (auto& cell : pairPool)
        if (cell && !cell->isMatched) return cell->transform();
    return nullptr;
}

void MatchThePairPuzzleHandler::BackToOriginal() {
    for (auto& cell : pairPool)
        if (cell && !cell->isMatched) cell->ChangePop(false);
}

// Takes one tap. The first pick is remembered and the hint moves to its partner; the second is
// compared with it and ends the turn either way.
void MatchThePairPuzzleHandler::SelectObject(MatchThePairElement* pop) {
    if (!pop) return;
    if (!_isSelected) {
        _firstObj = engine::Ref<MatchThePairElement>(pop);
        _isSelected = true;
        engine::Log::Info("first click");
        for (auto& cell : pairPool)
            if (cell && cell.get() != pop && cell->objectTag == pop->objectTag) {
                PointHint(cell->transform());
                break;
            }
        if (auto* game = Game(); game && game->isFirstOpen) {
            PopLearnUtils::ShowTutorial();
            game->isFirstOpen = false;
        }
        PopLearnUtils::Vibrate();
        return;
    }
    engine::Log::Info("second click");
    _secondObj = engine::Ref<MatchThePairElement>(pop);
    // Cleared before the result is known, so the next tap starts a new turn after a hit and after
    // a miss.
    _isSelected = false;
    auto* first = _firstObj.get();
    // Tapping the same cell twice is a miss, since a cell always shares its own tag. A first cell
    // that no longer exists is a miss too.
    if (first && first != pop && first->objectTag == pop->objectTag) {
        // A found pair must ignore taps, or it could be picked again and counted twice.
        first->isTappable = false;
        pop->isTappable = false;
        if (auto* game = Game()) Play(game->correct);
        engine::Log::Info("correct");
        ++_count;
        first->isMatched = true;
        pop->isMatched = true;
        first->correctSequence.Play();
        pop->correctSequence.Play();
        if (_count >= kPairs) {
            if (auto* victory = Tinyvale::Games::Common::Scripts::VictoryAnimationHandler::Instance()) victory->VictoryAnim();
            if (auto* game = Game()) Play(game->victory);
            engine::Log::Info("MatchThePair: board " + std::to_string(Game() ? Game()->puzzlesStarted() : 0) + " complete");
            LevelComplete.Invoke();
            PopLearnUtils::Vibrate();
            // Leaves before the hint is moved, as no unmatched cell is left to point at.
            return;
        }
    } else {
        engine::Log::Info("wrong");
        if (auto* game = Game()) Play(game->wrong);
        // After a double tap both entries are the same cell, which is then simply rewound and
        // played twice.
        for (auto* cell : {first, pop}) {
            if (!cell) continue;
            cell->selectedSequence.Rewind();
            cell->wrongSequence.Play();
        }
        BackToOriginal();
    }
    PointHint(GetFirstUnpaired());
    PopLearnUtils::Vibrate();
}

void MatchThePairPuzzleHandler::OnComplete() { StartCoroutine(PairComplete()); }

engine::Routine MatchThePairPuzzleHandler::PairComplete() {
    // Gives the last pair's half-second animation time to finish before the board shrinks.
    co_await engine::WaitForSeconds(duration);
    // The shrink is waited out, then one more pause: three seconds from the last pair to the next board.
    if (backPanel) engine::DoScale(backPanel.get(), 0.f, duration);
    co_await engine::WaitForSeconds(duration);
    co_await engine::WaitForSeconds(duration);
    if (auto* game = Game()) game->ActivateNextPuzzle();
}

} // namespace WobboPreschool
