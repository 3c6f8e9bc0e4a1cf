/*
 * Runs the balloon and puzzle cycle. GameFlow waits for the puzzle data, resets it and opens the
 * balloon spawner; pops then add pieces through PuzzleDataHandler. Once four have been spawned,
 * OnPuzzlePieceSpawn shuts the spawner and brings up the puzzle, whose arrival makes the pieces
 * draggable. ResetGame starts the flow again for the next picture. The parts reach each other
 * through their singleton instances, and the table, background, sound and hint helpers serve both
 * phases.
 */
#include "Tinyvale/Games/PuzzlePop/Main/PuzzlePopMain.h"

#include <stdexcept>

#include "RyxBase/Common/Scripts/TrueRandomGenerator.h"
#include "RyxBase/Common/Scripts/TutorialPrefsHandler.h"
#include "RyxBase/Common/Scripts/TutorialTimer.h"
#include "RyxBase/GameUtils/Scripts/Basic/Draggable.h"
#include "Tinyvale/Games/PuzzlePop/Balloon/PuzzleBalloon.h"
#include "Tinyvale/Games/PuzzlePop/Puzzle/PuzzleHandler.h"
#include "core/PluginManager.h"
#include "core/ScreenBoundsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

namespace Tinyvale::Games::PuzzlePop::Scripts::Main {

using Common::Scripts::TrueRandomGenerator;
using Common::Scripts::TutorialMode;
using Common::Scripts::TutorialPrefsHandler;
using Common::Scripts::TutorialTimer;
using Puzzle::PuzzleHandler;
using Puzzle::PuzzlePieceBehaviour;

// ---- the manager ----

void PuzzlePopGameManager::StartGame() {
    // The first frame and the reveal both ask; a second flow would build a second cycle and hint.
    if (_started) return;
    _started = true;
    // The data handler has to sit on the manager's own object. Without it GameFlow ends early and
    // no balloon ever comes.
    _puzzleDataHandler = engine::Ref<PuzzleDataHandler>(GetComponent<PuzzleDataHandler>());
    StartCoroutine(GameFlow());
}

void PuzzlePopGameManager::ResetGame() {
    isFirstTime = false;
    ++_done;
    engine::Log::Info("PuzzlePop: a puzzle is done (" + std::to_string(_done) + " done)");
    // Starts the flow directly, since StartGame returns at once after its first call.
    StartCoroutine(GameFlow());
}

engine::Routine PuzzlePopGameManager::GameFlow() {
    ++_flows;
    // Start builds the picture generator, and until then no picture can be drawn. A missing
    // handler also ends the wait, so the flow can leave below and not hang.
    co_await engine::WaitUntil([this] {
        auto* data = _puzzleDataHandler.get();
        return !data || data->isInitialized;
    });
    auto* data = _puzzleDataHandler.get();
    if (!data) co_return;
    // The reset comes before the spawner opens, so that the first pop already finds a zero count,
    // an empty history and the new picture.
    data->InitializePuzzleData();
    if (auto* spawner = BalloonSpawner::Instance()) {
        spawner->canSpawn = true;
        spawner->InitializeTutorial();
    }
}

// ---- puzzle data ----

PuzzleDataHandler::PuzzleDataHandler() = default;
// Defined here because the header only declares TrueRandomGenerator, and a unique_ptr needs the
// full type to destroy it.
PuzzleDataHandler::~PuzzleDataHandler() = default;

void PuzzleDataHandler::Start() {
    // The generator is sized once, so the picture list must be filled before Start runs.
    _randomPuzzleSpriteGenerator = std::make_unique<TrueRandomGenerator>(static_cast<int>(_puzzleSpriteList.size()));
    if (auto* timer = TutorialTimer::Instance()) {
        engine::Ref<PuzzleDataHandler> self(this);
        // The lambda holds a Ref and tests it, as the timer may call it when this handler is gone.
        // The returned index is kept for the removal in OnDestroy.
        _idleHintListener = timer->ActionBeforeShow.Add([self] {
            if (self && self->_currentPuzzle) self->SetTutorialOnDraggablePiece(self->_currentPuzzle.get());
        });
    }
    isInitialized = true;
}

void PuzzleDataHandler::OnDestroy() {
    if (auto* timer = TutorialTimer::Instance(); timer && _idleHintListener >= 0) timer->ActionBeforeShow.Remove(_idleHintListener);
    SingletonBehaviour::OnDestroy();
}

void PuzzleDataHandler::InitializePuzzleData() {
    // Drops the references only; the piece objects are not destroyed here.
    _puzzlePieceList.clear();
    previousResults.clear();
    _numberOfPuzzlePiecesSpawned = 0;
    _currentPuzzleSprite = GetRandomPuzzleSprite();
}

std::shared_ptr<engine::Sprite> PuzzleDataHandler::GetRandomPuzzleSprite() {
    if (!_randomPuzzleSpriteGenerator || _puzzleSpriteList.empty()) return nullptr;
    int i = _randomPuzzleSpriteGenerator->GetTrueRandomIndex();
    if (i < 0 || i >= static_cast<int>(_puzzleSpriteList.size())) return nullptr;
    // Pictures are 10 units square, painted at 512 pixels.
    return engine::SpriteCache::Get(_puzzleSpriteList[i], 512, 51.2f);
}

bool PuzzleDataHandler::ShouldSpawnPuzzlePiece() {
    if (_numberOfPuzzlePiecesSpawned > 3) return false;
    auto draw = [] { return engine::Random::Range(0, 2) == 1; };
    // Never gives three equal answers in a row. The first two are free draws; after that two hits
    // force a miss, two misses force a hit, and a mixed pair draws again. Even the unluckiest run
    // (miss, miss, hit, repeated) therefore yields all four pieces within 12 pops.
    if (previousResults.size() < 2) {
        bool answer = draw();
        previousResults.push_back(answer);
        return answer;
    }
    bool a = previousResults[0], b = previousResults[1];
    bool answer = a && b ? false : (!a && !b ? true : draw());
    previousResults.pop_front();
    previousResults.push_back(answer);
    return answer;
}

void PuzzleDataHandler::SpawnPuzzlePiece(engine::Vec3 position) {
    // The count before the increment is the part number, so the pieces of a cycle come as parts 0
    // to 3 in the order they are spawned.
    int part = _numberOfPuzzlePiecesSpawned++;
    engine::Transform* slot = TableHandler::Instance() ? TableHandler::Instance()->GetNextFreeSlot() : nullptr;
    auto* piece = engine::Instantiate(_puzzlePieceTemplate, slot);
    if (!piece) return;
    // The slot is only the parent; the piece itself appears at the pop, as this sets its world
    // position.
    piece->transform()->SetPosition(position);
    piece->transform()->SetRotation(engine::Quat::Identity());
    if (auto* b = piece->GetComponent<PuzzlePieceBehaviour>()) b->Initialize(_currentPuzzleSprite, static_cast<Puzzle::Part>(part));
    _puzzlePieceList.emplace_back(piece);
}

void PuzzleDataHandler::OnPuzzlePieceSpawn() {
    // Earlier calls do nothing: the puzzle phase begins only once the count has reached four.
    if (_numberOfPuzzlePiecesSpawned < 4) return;
    if (auto* spawner = BalloonSpawner::Instance()) {
        // Must come before the balloons are destroyed. The hinted balloon's destroy callback looks
        // at canSpawn, and would otherwise start a new hint for a phase that is over.
        spawner->canSpawn = false;
        spawner->DestroyAllBalloons();
    }
    auto* puzzle = SpawnPuzzle([this] { SetAllPuzzlePiecesDraggable(); });
    if (auto* manager = PuzzlePopGameManager::Instance()) manager->_currentPuzzle = engine::Ref<PuzzleHandler>(puzzle);
}

PuzzleHandler* PuzzleDataHandler::SpawnPuzzle(std::function<void()> onComplete) {
    auto* go = engine::Instantiate(_puzzleTemplate, transform());
    if (!go) return nullptr;
    auto* puzzle = go->GetComponent<PuzzleHandler>();
    _currentPuzzle = engine::Ref<PuzzleHandler>(puzzle);
    // The template's own position is where the puzzle ends up, so it is read before the puzzle is
    // moved down to -7.5 for its rise.
    engine::Vec3 rest = go->transform()->position();
    go->transform()->SetPosition({0, -7.5f, 0});
    engine::Ref<PuzzleHandler> ref(puzzle);
    engine::DoMove(go->transform(), rest, 0.5f).SetTarget(go->transform()).OnComplete([this, ref, onComplete] {
        // This makes the pieces draggable and has to run before the hint, which picks among
        // draggable pieces only.
        if (onComplete) onComplete();
        if (ref) SetTutorialOnDraggablePiece(ref.get());
    });
    if (auto* audio = AudioHandler::Instance()) audio->PlaySound(SoundsLibrary::PuzzleAppear);
    if (auto* bg = BgHandler::Instance()) bg->SetPuzzleBgActive(true);
    if (puzzle) puzzle->SetPuzzleSprite(_currentPuzzleSprite);
    return puzzle;
}

void PuzzleDataHandler::SetAllPuzzlePiecesDraggable() {
    for (auto& piece : _puzzlePieceList)
        if (piece)
            if (auto* d = piece->GetComponent<RyxBase::GameUtils::Scripts::Basic::Draggable>()) d->SetIsDraggable(true);
}

void PuzzleDataHandler::SetTutorialOnDraggablePiece(PuzzleHandler* puzzleHandler) {
    if (!puzzleHandler) return;
    std::vector<engine::Transform*> free;
    for (auto& piece : _puzzlePieceList)
        if (piece)
            if (auto* d = piece->GetComponent<RyxBase::GameUtils::Scripts::Basic::Draggable>(); d && d->IsDraggable())
                free.push_back(piece->transform());
    // Between the last placement and the puzzle's exit there is nothing left to point at.
    if (free.empty()) return;
    // The upper bound of Range is exclusive: three free pieces give an index from 0 to 2.
    puzzleHandler->SetTutorial(free[engine::Random::Range(0, static_cast<int>(free.size()))]);
}

// ---- balloons ----

BalloonDataHandler::BalloonDataHandler() = default;
BalloonDataHandler::~BalloonDataHandler() = default;

void BalloonDataHandler::Start() {
    _randomBalloonGenerator = std::make_unique<TrueRandomGenerator>(static_cast<int>(_balloonDataList.size()));
}

BalloonData BalloonDataHandler::GetRandomBalloonData() {
    // Covers a balloon that asks for its look before this component's Start has run.
    if (!_randomBalloonGenerator) Start();
    int i = _randomBalloonGenerator->GetTrueRandomIndex();
    // The empty result has no sprite and a white burst, so the balloon keeps its template's
    // picture.
    if (i < 0 || i >= static_cast<int>(_balloonDataList.size())) return {};
    return _balloonDataList[i];
}

void BalloonSpawner::Start() {
    _balloonDataHandler = engine::Ref<BalloonDataHandler>(GetComponent<BalloonDataHandler>());
    // Keeps balloons three units in from either side: a half width of 9 gives x from -6 to 6.
    spawnLimitPoint = ScreenBoundsManager::GetScreenHalfWidth() - 3;
}

void BalloonSpawner::Update() {
    if (!canSpawn) return;
    timer += engine::Time::deltaTime();
    if (timer <= _spawnInterval) return;
    auto* data = _balloonDataHandler.get();
    // Balloons are made as children of the spawner, which is how DestroyAllBalloons finds them.
    auto* balloon = data ? engine::Instantiate(data->_balloonTemplate, transform()) : nullptr;
    if (balloon) {
        engine::Vec3 p = transform()->position();
        balloon->transform()->SetPosition({engine::Random::Range(-spawnLimitPoint, spawnLimitPoint), p.y, p.z});
        balloon->transform()->SetRotation(engine::Quat::Identity());
        latestBalloon = engine::Ref<engine::GameObject>(balloon);
        InitializeBalloon(balloon);
    }
    // Also reset when no balloon could be made, so the next try waits a full interval.
    timer = 0;
}

void BalloonSpawner::InitializeBalloon(engine::GameObject* balloon) {
    auto* data = _balloonDataHandler.get();
    if (!data || !balloon) return;
    BalloonData look = data->GetRandomBalloonData();
    if (auto* s = balloon->GetComponent<Balloon::BalloonSpriteHandler>()) s->SetBalloonSprite(look.sprite);
    if (auto* p = balloon->GetComponent<Balloon::BalloonSplashHandler>()) p->SetBurstColor(look.burstColor);
}

void BalloonSpawner::InitializeTutorial() { StartCoroutine(TutorialRoutine()); }

engine::Routine BalloonSpawner::TutorialRoutine() {
    co_await engine::WaitForEndOfFrame{};
    // The reference turns empty when its balloon is destroyed. If the newest balloon was the one
    // that went, this waits for the next spawn; if a newer one is still up, it goes on at once.
    co_await engine::WaitUntil([this] { return static_cast<bool>(latestBalloon); });
    SetTutorialOnLatestBalloon();
}

void BalloonSpawner::SetTutorialOnLatestBalloon() {
    auto* balloon = latestBalloon.get();
    if (!balloon) {
        engine::Log::Info("SetTutorialOnLatestBalloon: latestBalloon is null");
        return;
    }
    auto* hint = TutorialPrefsHandler::Instance();
    if (!hint) {
        engine::Log::Info("SetTutorialOnlatestBalloon: TutorialPrefsHandler.Instance is null!");
        return;
    }
    TutorialHandler::SetTapTutorial(balloon->transform());
    TutorialHandler::ShowTutorial(false);
    _hinted = engine::Ref<engine::GameObject>(balloon);
    auto* movement = balloon->GetComponent<Balloon::BalloonMovement>();
    if (!movement) {
        engine::Log::Info("SetTutorialOnLatestBalloon: BalloonMovement component is missing on latestBalloon!");
        return;
    }
    // The callback outlives this call and may run while the game is torn down, so it holds a
    // checked Ref and not a bare pointer.
    engine::Ref<BalloonSpawner> self(this);
    movement->OnDestroyAction += [self] {
        // Only while balloons still come: at the end of the phase they all go at once. The hint moves
        // on from the next frame, once this balloon is gone, to the newest one there is; nothing is
        // made while the balloon (or the whole game) is being taken down.
        if (self && self->canSpawn) self->InitializeTutorial();
    };
}

void BalloonSpawner::DestroyAllBalloons() {
    // Takes every child, so nothing that should stay may be parented to the spawner. Walking by
    // index relies on Destroy leaving the children in place for now.
    for (int i = 0; i < transform()->childCount(); ++i) engine::Destroy(transform()->GetChild(i)->gameObject());
}

// ---- table, background, sounds, hints ----

float TableHandler::SlotX(int i, int n, float w, bool ignoreEdges) {
    // Leaving out the edges adds an imaginary slot at each end. With n = 4 and w = 9 there are six
    // places, so slot 0 gets t = 1/5 and x = -5.4, and slot 3 gets x = 5.4. With the edges in use
    // they would stand at -9 and 9. A lone slot with edges in use lands at -w.
    int e = ignoreEdges ? 1 : 0;
    int L = ignoreEdges ? n + 2 : n;
    float t = L > 1 ? static_cast<float>(i + e) / static_cast<float>(L - 1) : 0.f;
    t = std::clamp(t, 0.f, 1.f);
    return -w + 2 * w * t;
}

void TableHandler::InitializePositions(bool ignoreEdges) {
    const int n = static_cast<int>(_piecePositions.size());
    const float w = ScreenBoundsManager::GetScreenHalfWidth();
    for (int i = 0; i < n; ++i) {
        auto* slot = _piecePositions[i].get();
        // An empty entry is skipped but still keeps its share of the spacing.
        if (!slot) continue;
        engine::Vec3 p = slot->position();
        slot->SetPosition({SlotX(i, n, w, ignoreEdges), p.y, p.z});
    }
}

engine::Transform* TableHandler::GetNextFreeSlot() {
    if (_piecePositions.empty()) return nullptr;
    // Slots are handed out in turn, going back to the first after the last. The index carries on
    // across cycles.
    if (currentSlotIndex >= static_cast<int>(_piecePositions.size())) currentSlotIndex = 0;
    return _piecePositions[currentSlotIndex++].get();
}

void BgHandler::SetPuzzleBgActive(bool active) {
    auto* bg = _puzzleBg.get();
    if (!bg) return;
    // Ends a fade still under way, so two tweens don't pull at the same alpha. It finds the old
    // one by the target set below, and the new fade starts from whatever alpha is there now.
    engine::Tweens::Kill(bg);
    engine::DoFade([bg] { return bg->color.a; }, [bg](float a) { bg->color.a = a; }, active ? 1.f : 0.f, 1.f).SetTarget(bg);
}

const AudioHandler::Clip& AudioHandler::ClipOf(SoundsLibrary soundName) const {
    switch (soundName) {
    case SoundsLibrary::PuzzlePiecePick: return _puzzlePiecePickAudio;
    case SoundsLibrary::PuzzleMatchCorrect: return _puzzleMatchCorrectAudio;
    case SoundsLibrary::PuzzleMatchWrong: return _puzzleMatchWrongAudio;
    case SoundsLibrary::PuzzlePieceAppear: return _puzzlePieceAppearAudio;
    case SoundsLibrary::PuzzleAppear: return _puzzleAppearAudio;
    case SoundsLibrary::PuzzlePieceMoveToPosition: return _puzzlePieceMoveToPositionAudio;
    case SoundsLibrary::BalloonPop: return _balloonPopAudio;
    case SoundsLibrary::Victory: return _victoryAudio;
    }
    // Reached only by a value that matches no case, such as an integer cast to the enum.
    throw std::out_of_range("soundName");
}

void AudioHandler::PlaySound(SoundsLibrary soundName) {
    // The lookup comes first, so a bad name throws even when there is no app to play it. A clip
    // that was never set is simply silent.
    const Clip& clip = ClipOf(soundName);
    if (auto* app = PluginManager::Instance(); app && clip) app->PlaySound(clip);
}

namespace TutorialHandler {
void SetTapTutorial(engine::Transform* targetTransform) {
    // With no hint handler around, these helpers quietly do nothing.
    if (auto* hint = TutorialPrefsHandler::Instance()) hint->SetMode(TutorialMode::TapTemplate, targetTransform);
}
void SetSwipeStraightTutorial(engine::Transform* targetTransform, engine::Transform* startTransform) {
    if (auto* hint = TutorialPrefsHandler::Instance()) hint->SetMode(TutorialMode::SwipeStraight, targetTransform, startTransform);
}
void ShowTutorial(bool forceShow) {
    if (auto* hint = TutorialPrefsHandler::Instance()) hint->Show(forceShow);
}
} // namespace TutorialHandler

} // namespace Tinyvale::Games::PuzzlePop::Scripts::Main
