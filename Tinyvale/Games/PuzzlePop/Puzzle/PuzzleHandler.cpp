/*
 * Plays a four-piece picture puzzle from the moment a piece appears until the finished picture
 * shrinks away. Initialize gives a piece its picture, quadrant, mask and tag, then Animate grows
 * it, slides it into place and only then lets it be dragged. A correct drop locks the piece and
 * goes through the game manager's current puzzle to that puzzle's counter, and OnComplete runs the
 * closing routine. Pieces and drop targets are paired by the quadrant name they carry as a tag.
 */
#include "Tinyvale/Games/PuzzlePop/Puzzle/PuzzleHandler.h"

#include "RyxBase/Common/Scripts/VictoryAnimationHandler.h"
#include "RyxBase/GameUtils/Scripts/Basic/Container.h"
#include "RyxBase/GameUtils/Scripts/Basic/Draggable.h"
#include "RyxBase/GameUtils/Scripts/Counter.h"
#include "Tinyvale/Games/PuzzlePop/Main/PuzzlePopMain.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

namespace Tinyvale::Games::PuzzlePop::Scripts::Puzzle {

using Main::AudioHandler;
using Main::SoundsLibrary;
using RyxBase::GameUtils::Scripts::Basic::Draggable;

// These names are the tags on both sides of a match: Initialize puts one on the piece and
// SetTutorial compares it with the containers' tags. A value outside the four parts gets
// "BottomLeft".
const char* PartName(Part part) {
    switch (part) {
    case Part::TopLeft: return "TopLeft";
    case Part::TopRight: return "TopRight";
    case Part::BottomRight: return "BottomRight";
    case Part::BottomLeft: return "BottomLeft";
    }
    return "BottomLeft";
}

namespace {
void Play(SoundsLibrary sound) {
    if (auto* audio = AudioHandler::Instance()) audio->PlaySound(sound);
}
} // namespace

// ---- the puzzle ----

void PuzzleHandler::SetPuzzleSprite(std::shared_ptr<engine::Sprite> sprite) {
    if (_mainSpriteRenderer) _mainSpriteRenderer->sprite = std::move(sprite);
}

void PuzzleHandler::IncreaseCount() {
    if (_counter) _counter->IncreaseValueBy(1);
}

void PuzzleHandler::OnComplete() {
    // The flag is never cleared, so a puzzle celebrates once even if its target is reported again.
    if (_completing) return;
    _completing = true;
    StartCoroutine(GameCompleteRoutine());
}

engine::Routine PuzzleHandler::GameCompleteRoutine() {
    if (auto* victory = Common::Scripts::VictoryAnimationHandler::Instance()) victory->VictoryAnim();
    Play(SoundsLibrary::Victory);
    co_await engine::WaitForSeconds(VICTORY_WAIT_DURATION);
    if (auto* bg = Main::BgHandler::Instance()) bg->SetPuzzleBgActive(false);
    // Cleared before the tween starts, because the wait below ends as soon as the flag is true.
    _shrunk = false;
    engine::DoScale(transform(), 0.f, EXIT_ANIMATION_DURATION).SetEase(engine::Ease::InBack).SetTarget(transform()).OnComplete([this] {
        _shrunk = true;
    });
    co_await engine::WaitUntil([this] { return _shrunk; });
    // The reset waits for the shrink to end, and the object goes last because this routine runs on
    // it.
    if (auto* manager = Main::PuzzlePopGameManager::Instance()) manager->ResetGame();
    engine::Destroy(gameObject());
}

void PuzzleHandler::SetTutorial(engine::Transform* puzzlePiece) {
    if (!puzzlePiece) return;
    auto* drag = puzzlePiece->gameObject()->GetComponent<Draggable>();
    if (!drag) return;
    // Points the hint at the first container whose tag equals the piece's, so the piece must have
    // been through Initialize, which sets that tag. Without a match no hint is shown.
    for (auto& c : _containerList)
        if (c && c->tagToCompare == drag->tagToCompare) {
            Main::TutorialHandler::SetSwipeStraightTutorial(c->transform(), puzzlePiece);
            bool first = Main::PuzzlePopGameManager::Instance() ? Main::PuzzlePopGameManager::Instance()->isFirstTime : false;
            Main::TutorialHandler::ShowTutorial(first);
            return;
        }
}

// ---- a piece ----

float PuzzlePieceBehaviour::MaskRotation(int part) {
    switch (part) {
    case 0: return 0;
    case 1: return -90;
    case 2: return 180;
    case 3: return 90;
    default: return 45;
    }
}

// Shifts the whole picture so that the wanted quadrant lies over the piece's origin. The top left
// quadrant has its centre at (-2.5, 2.5) in a 10-unit picture, so the picture moves by (2.5,
// -2.5).
engine::Vec3 PuzzlePieceBehaviour::AnchorPoint(int part) {
    switch (part) {
    case 0: return {2.5f, -2.5f, 0};
    case 1: return {-2.5f, -2.5f, 0};
    case 2: return {-2.5f, 2.5f, 0};
    case 3: return {2.5f, 2.5f, 0};
    default: return {0, 0, 0};
    }
}

void PuzzlePieceBehaviour::Initialize(std::shared_ptr<engine::Sprite> sprite, Part activePart) {
    _draggable = engine::Ref<Draggable>(GetComponent<Draggable>());
    if (_spriteRenderer) _spriteRenderer->sprite = std::move(sprite);
    _activePart = activePart;
    if (_spriteMask) _spriteMask->SetEulerAngles({0, 0, GetMaskRotation()});
    // Each piece draws in a band of sorting orders of its own, and its mask reaches only that band:
    // a picture shows through its own piece's shape and no other.
    const int base = kFirstSortingOrder + 4 * static_cast<int>(activePart);
    // BottomRight is 2, so its base is 28: shadow at 28, picture at 29, outline at 30. BottomLeft
    // then starts at 32.
    if (_spriteRenderer) _spriteRenderer->sortingOrder = base + 1;
    if (auto* mask = _spriteMask ? _spriteMask->gameObject()->GetComponent<engine::SpriteMask>() : nullptr) {
        mask->isCustomRangeActive = true;
        mask->backSortingLayerID = mask->frontSortingLayerID = _spriteRenderer ? _spriteRenderer->sortingLayerID : 0;
        mask->backSortingOrder = base;
        mask->frontSortingOrder = base + 1;
        for (auto* r : _spriteMask->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
            r->sortingOrder = r->sortingOrder < 0 ? base : base + 2;
    }
    if (_anchor) _anchor->SetLocalPosition(GetAnchorPoint());
    if (auto* d = _draggable.get()) {
        d->tagToCompare = PartName(activePart);
        // Dragging stays off until Animate is done, so a finger and the tweens do not both move
        // the piece.
        d->SetEnabled(false);
    }
    StartCoroutine(Animate());
}

engine::Routine PuzzlePieceBehaviour::Animate() {
    auto* data = Main::PuzzleDataHandler::Instance();
    // Read before the first wait, so pieces counted later do not change the answer. A count of 4
    // makes this piece tell the data handler when it has arrived.
    const bool spawnPuzzleOnComplete = data && data->_numberOfPuzzlePiecesSpawned > 3;
    engine::Vec3 scale = transform()->localScale();
    transform()->SetLocalScale({0, 0, 0});
    co_await engine::WaitForSeconds(0.1f);
    Play(SoundsLibrary::PuzzlePieceAppear);
    _stepDone = false;
    engine::DoScale(transform(), scale, 0.5f).SetTarget(transform()).OnComplete([this] { _stepDone = true; });
    co_await engine::WaitUntil([this] { return _stepDone; });
    Play(SoundsLibrary::PuzzlePieceMoveToPosition);
    _stepDone = false;
    // Local zero is the parent's origin, so the parent decides where the piece comes to rest.
    engine::DoLocalMove(transform(), {0, 0, 0}, 1.f).SetTarget(transform()).OnComplete([this] { _stepDone = true; });
    co_await engine::WaitUntil([this] { return _stepDone; });
    if (auto* d = _draggable.get()) d->SetEnabled(true);
    _arrived = true;
    if (spawnPuzzleOnComplete)
        if (auto* d = Main::PuzzleDataHandler::Instance()) d->OnPuzzlePieceSpawn();
}

void PuzzlePieceBehaviour::OnPick() { Play(SoundsLibrary::PuzzlePiecePick); }

void PuzzlePieceBehaviour::OnMatchCorrect() {
    // A placed piece is locked so that it cannot be picked up and counted a second time.
    if (auto* d = _draggable.get()) d->SetIsDraggable(false);
    if (auto* manager = Main::PuzzlePopGameManager::Instance(); manager && manager->_currentPuzzle) manager->_currentPuzzle->IncreaseCount();
    Play(SoundsLibrary::PuzzleMatchCorrect);
}

void PuzzlePieceBehaviour::OnMatchWrong() { Play(SoundsLibrary::PuzzleMatchWrong); }

} // namespace Tinyvale::Games::PuzzlePop::Scripts::Puzzle
