/*
 * Runs an open-ended series of shelf puzzles, one at a time. StartGame prepares the index
 * generator and the boundaries, which ActivateNextPuzzleList needs, and then starts that routine.
 * It slides the old puzzle out, builds the next from its template name and slides it in. The new
 * puzzle's pop-it reports back through OnPopAction and OnComplete, and completion starts the same
 * routine again after a delay, so the chain keeps going until no puzzle can be chosen or built.
 */
#include "Tinyvale/Games/ShapePuzzle/Scripts/ShapePuzzleManager.h"

#include "RyxBase/Common/Scripts/VictoryAnimationHandler.h"
#include "Tinyvale/Games/PopIt/Common/PopItToyHandler.h"
#include "Tinyvale/Games/ShapePuzzle/Scripts/ShadowMatchShelfGameManager.h"
#include "core/ScreenBoundsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace ShapePuzzle {

// The edges mirror each other around x = 0, so the midpoint an arriving puzzle slides to is 0.
void ShapePuzzleManager::InitializeBoundaries() {
    const float half = ScreenBoundsManager::GetScreenHalfWidth();
    leftBoundary_ = -half;
    rightBoundary_ = half;
}

void ShapePuzzleManager::StartGame() {
    engine::Log::Info("Start game");
    // The game screen starts a game once; a second call must not run two series side by side.
    if (started_) return;
    started_ = true;
    _randomPuzzleGenerator.emplace(static_cast<int>(_puzzleList.size()));
    InitializeBoundaries();
    StartCoroutine(ActivateNextPuzzleList(0));
}

ShadowMatchShelfGameManager* ShapePuzzleManager::GetCurrentPuzzle() const { return _currentPuzzle.get(); }

void ShapePuzzleManager::PlayPopSound() {
    if (auto* app = PluginManager::Instance()) app->PlaySoundWithVariation(_popSound);
}

void ShapePuzzleManager::OnPuzzleComplete() {
    ++puzzlesCompleted_;
    engine::Log::Info(seriesName + ": puzzle " + std::to_string(puzzlesCompleted_) + " complete");
    if (auto* app = PluginManager::Instance()) app->PlaySound(levelCompleteSound);
    if (auto* victory = Tinyvale::Games::Common::Scripts::VictoryAnimationHandler::Instance()) victory->VictoryAnim();
    StartCoroutine(ActivateNextPuzzleList(kNextPuzzleDelay));
}

engine::Routine ShapePuzzleManager::ActivateNextPuzzleList(float delay) {
    if (delay > 0) co_await engine::WaitForSeconds(delay);
    if (auto* old = _currentPuzzle.get()) {
        auto done = std::make_shared<bool>(false);
        engine::Ref<engine::GameObject> leaving(old->gameObject());
        // The target lies 5 units beyond the left edge: with a half width of 9, x = -14. Both
        // callbacks set the flag, because a tween killed before its end would otherwise leave the
        // wait below hanging.
        engine::DoMoveX(old->transform(), leftBoundary_ - 5, SLIDE_DURATION).OnComplete([done, leaving] {
            *done = true;
            if (leaving) engine::Destroy(leaving.get());
        }).OnKill([done] { *done = true; });
        // From here until the next puzzle is built GetCurrentPuzzle returns null; `leaving` still
        // holds the object so it can be destroyed.
        _currentPuzzle.Reset();
        // A plain pointer into the flag the frame keeps: GCC 12 may destroy a co_await temporary
        // twice, so the wait's lambda holds nothing that owns.
        const bool* finished = done.get();
        co_await engine::WaitUntil([finished] { return *finished; });
    }
    if (!_randomPuzzleGenerator) co_return;
    currentIndex_ = _randomPuzzleGenerator->GetTrueRandomIndex();
    // Also covers an empty _puzzleList, for which no index is in range.
    if (currentIndex_ < 0 || currentIndex_ >= static_cast<int>(_puzzleList.size())) co_return;
    auto* go = engine::Instantiate(_puzzleList[static_cast<size_t>(currentIndex_)], transform());
    auto* puzzle = go ? go->GetComponent<ShadowMatchShelfGameManager>() : nullptr;
    if (!puzzle) {
        engine::Log::Error("shelf puzzle " + _puzzleList[static_cast<size_t>(currentIndex_)] + " did not build; the series stops");
        if (go) engine::Destroy(go);
        // Touch is released here because the arrival step that normally does it will not run.
        if (auto* app = PluginManager::Instance()) app->BlockTouch(false);
        co_return;
    }
    _currentPuzzle = engine::Ref<ShadowMatchShelfGameManager>(puzzle);
    // The handlers test this Ref before use, so a pop or completion that arrives after the manager
    // is gone does nothing.
    engine::Ref<ShapePuzzleManager> self(this);
    if (auto* toy = puzzle->PopItObject.get()) {
        toy->OnPopAction.Add(this, [self] {
            if (self) self->PlayPopSound();
        });
        toy->OnComplete.Add(this, [self] {
            if (self) self->OnPuzzleComplete();
        });
    }
    engine::Vec3 p = go->transform()->position();
    go->transform()->SetPosition({rightBoundary_ + 5, p.y, p.z});
    engine::Ref<ShadowMatchShelfGameManager> arriving(puzzle);
    engine::DoMoveX(go->transform(), (leftBoundary_ + rightBoundary_) / 2, SLIDE_DURATION).OnComplete([arriving] {
        if (!arriving) return;
        arriving->AnimateObjects([arriving] {
            if (auto* app = PluginManager::Instance()) app->BlockTouch(false);
            if (arriving) arriving->SetSwipeTutorial();
        });
    });
}

} // namespace ShapePuzzle
