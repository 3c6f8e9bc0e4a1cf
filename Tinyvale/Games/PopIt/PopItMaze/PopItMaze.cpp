/*
 * Runs the maze round from the first popped cell to the next maze. A pointer on a cell calls
 * ChangedSpriteOnPop::Pop, which reports to the MovePlayer above it; when the count reaches the
 * number of cells, Walk sends the animal along its path, celebrates and asks PopitMazeManager for
 * another maze. The manager owns the current maze object and destroys it before creating the next,
 * so the cells, the animal and the MovePlayer last for one round.
 */
#include "Tinyvale/Games/PopIt/PopItMaze/PopItMaze.h"

#include "RyxBase/Common/Scripts/VictoryAnimationHandler.h"
#include "Tinyvale/Games/PopIt/Common/PopLearnUtils.h"
#include "core/PluginManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/WaypointPath.h"

using Tinyvale::Games::Pop_Learn::Common::Scripts::PopLearnUtils;

void PopitMazeManager::Start() {
    // An empty list still gives the generator a range of 1; ActivateNextPuzzleList tests for
    // emptiness itself before drawing an index.
    _randomPuzzleGenerator.emplace(std::max<int>(1, static_cast<int>(puzzleList.size())));
    ActivateNextPuzzleList();
}

void PopitMazeManager::ActivateNextPuzzleList() {
    // The old maze goes first, so an early return below leaves no maze on screen and
    // currentPuzzle() null.
    if (auto* old = _currentPuzzle.get()) engine::Destroy(old);
    _currentPuzzle = {};
    if (puzzleList.empty() || !_randomPuzzleGenerator) {
        engine::Log::Warning("pop-it maze: no mazes");
        return;
    }
    int i = _randomPuzzleGenerator->GetTrueRandomIndex();
    if (i < 0 || i >= static_cast<int>(puzzleList.size())) return;
    _currentPuzzle = engine::Ref<engine::GameObject>(engine::Instantiate(puzzleList[static_cast<size_t>(i)], transform()));
    engine::Log::Info("pop-it maze: maze " + std::to_string(i));
}

void AnimalScript::Awake() {
    if (!_path) _path = engine::Ref<engine::WaypointPath>(GetComponent<engine::WaypointPath>());
    if (auto* path = _path.get(); path && !localRoute.empty()) {
        // The points are converted through the parent because the route is given in the maze's
        // space, not the walker's; without a parent they are taken as world points. An empty
        // localRoute leaves the path's own waypoints untouched.
        auto* space = transform()->parent();
        path->waypoints.clear();
        for (engine::Vec3 p : localRoute) path->waypoints.push_back(space ? space->TransformPoint(p) : p);
    }
}

void AnimalScript::Start() {
    if (!_animator) _animator = engine::Ref<engine::Animator>(GetComponentInChildren<engine::Animator>());
}

void AnimalScript::PlayMoveAnimation() {
    if (auto* path = _path.get()) path->Restart();
    if (auto* a = _animator.get()) a->Play(_moveAnimationClip);
}

void AnimalScript::PlayVictoryAnimation() {
    if (auto* a = _animator.get()) a->Play(_victoryAnimationClip);
}

void ChangedSpriteOnPop::Start() {
    _spriteRenderer = engine::Ref<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
    movePlayer = engine::Ref<MovePlayer>(GetComponentInParent<MovePlayer>());
}

void ChangedSpriteOnPop::Pop() {
    if (isPopped) return;
    // Set before anything else, since one touch can arrive as both an enter and a down event and
    // must count once.
    isPopped = true;
    if (auto* app = PluginManager::Instance())
        if (auto* manager = PopitMazeManager::Instance()) app->PlaySound(manager->popSound);
    if (auto* r = _spriteRenderer.get(); r && _popSprite) r->sprite = _popSprite;
    if (auto* h = _highlightSpriteRenderer.get(); h && _highlightSprite) h->sprite = _highlightSprite;
    // The count is updated before OnPop fires: on the last cell isComplete is then already true,
    // and the SetTutorial listener returns without looking for another cell.
    if (auto* maze = movePlayer.get()) maze->UpdateCountAndCheckForCompletion();
    OnPop.Invoke();
    PopLearnUtils::Vibrate();
}

void MovePlayer::Start() {
    _pops.clear();
    for (auto* cell : GetComponentsInChildren<ChangedSpriteOnPop>()) {
        _pops.emplace_back(cell);
        engine::Ref<MovePlayer> self(this);
        cell->OnPop.Add(this, [self] {
            if (self) self->SetTutorial();
        });
    }
    // The maze is done when every one of its cells is popped: a count typed into the template could
    // be too large (the maze would never finish) or too small (it would finish with cells still up).
    totalPop = static_cast<int>(_pops.size());
    SetTutorial();
}

// Points the tap hint at the first cell in _pops that is still up, so popping cells out of order
// moves the hint back to the earliest gap.
void MovePlayer::SetTutorial() {
    if (isComplete) return;
    for (auto& cell : _pops)
        if (cell && !cell->isPopped) {
            PopLearnUtils::SetTutorialMode(Tinyvale::Games::Common::Scripts::TutorialMode::Tap, cell->transform(), nullptr);
            return;
        }
}

void MovePlayer::UpdateCountAndCheckForCompletion() {
    ++count;
    // isComplete keeps Walk from being started twice for one maze.
    if (count != totalPop || isComplete) return;
    isComplete = true;
    engine::Log::Info("pop-it maze: every cell popped, the animal walks");
    StartCoroutine(Walk());
}

// Takes 5 seconds for the walk and 3 for the celebration, so the next maze appears about 8 seconds
// after the last pop.
engine::Routine MovePlayer::Walk() {
    if (auto* a = animal.get()) a->PlayMoveAnimation();
    co_await engine::WaitForSeconds(kWalkSeconds);
    // Silences what is still playing before the victory clips, which are then started together
    // rather than in turn.
    if (auto* app = PluginManager::Instance()) app->StopSound();
    PlayVictoryAnimation();
    if (auto* victory = Tinyvale::Games::Common::Scripts::VictoryAnimationHandler::Instance()) victory->VictoryAnim();
    if (auto* app = PluginManager::Instance())
        if (auto* manager = PopitMazeManager::Instance())
            for (const auto& clip : manager->victorySounds) app->PlaySound(clip);
    co_await engine::WaitForSeconds(kCelebrateSeconds);
    count = 0;
    // This stays the last step because it destroys the current maze, and with it the object this
    // routine belongs to.
    NextGame();
}

void MovePlayer::NextGame() {
    if (auto* manager = PopitMazeManager::Instance()) manager->ActivateNextPuzzleList();
}

void MovePlayer::PlayVictoryAnimation() {
    // The fruit shrinks to nothing in half a second while the animal cheers.
    if (auto* f = fruit.get()) engine::DoScale(f->transform(), 0.f, 0.5f).SetEase(engine::Ease::InBack);
    if (auto* a = animal.get()) a->PlayVictoryAnimation();
}
