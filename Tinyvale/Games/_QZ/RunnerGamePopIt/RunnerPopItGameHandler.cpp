/*
 * Runs the endless road by moving numbered tiles through three lists: waiting, popped and used. A
 * cleared tile's callback leads to CheckAndMoveChar, which picks the walker's goal, adds new tiles
 * ahead, retires old ones and starts the walk; the walker's event then leads to
 * OnCharacterMoveComplete, which readies the next waiting tile and lifts the touch block.
 * UpdateTilesList has to move a cleared tile to the popped list before CheckAndMoveChar runs, or
 * that tile isn't counted. Meanwhile a coroutine carries the background along with the walker.
 */
#include "Tinyvale/Games/_QZ/RunnerGamePopIt/RunnerPopItGameHandler.h"

#include <algorithm>
#include <cmath>

#include "RyxBase/Core/Hand_Tutorial/Scripts/FingerDragDropTutoScript.h"
#include "Tinyvale/Games/Common/AppTouch.h"
#include "Tinyvale/Games/_QZ/RunnerGamePopIt/RunnerPopItCharacter.h"
#include "Tinyvale/Games/_QZ/RunnerGamePopIt/RunnerPopItTile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"

namespace _QZ::Games::RunnerGamePopIt::Scripts {

using Tinyvale::Games::BlockAppTouch;

void RunnerPopItGameHandler::Start() {
    _miniGameAudio = engine::Ref<RyxBase::Core::Scripts::MiniGameAudioHandler>(
        GetComponent<RyxBase::Core::Scripts::MiniGameAudioHandler>());
    _camera = engine::Ref<engine::Camera>(engine::Camera::main());
    // Remembered before the follow rig starts moving the camera, so that OnDestroy can put it
    // back.
    if (auto* cam = _camera.get()) _cameraStart = cam->transform()->position();
    // The scene's follow rig: the one the game brought with it.
    _virtualCamera = engine::Ref<engine::FollowCamera>(GetComponentInChildren<engine::FollowCamera>(true));
    _poppedTiles.clear();
    _spawnedTiles.clear();
    _usedTiles.clear();
    // The last piece is the front one and piece 0 the rear. An empty list gives -1, which is never
    // used as an index because Background stops first.
    _lastBgIndex = static_cast<int>(backgroundObjects.size()) - 1;

    auto* base = firstTile.get();
    if (!base) {
        engine::Log::Warning("pop-it runner: no first tile; nothing to walk on");
        return;
    }
    if (!character.empty())
        if (auto* go = engine::Instantiate(character, transform())) {
            // Placed before the camera starts following, so the follow begins from the walker's
            // real position.
            go->transform()->SetPosition(StandingPoint(base));
            _currentCharacter = engine::Ref<RunnerPopItCharacter>(go->GetComponent<RunnerPopItCharacter>());
            if (auto* c = _currentCharacter.get()) {
                engine::Ref<RunnerPopItGameHandler> self(this);
                c->onMoveComplete.AddListener([self] {
                    if (self) self->OnCharacterMoveComplete();
                });
            }
            if (auto* follow = _virtualCamera.get()) follow->Follow(go->transform(), true);
        }

    // Tile 0: clearing it brings the drag hint onto tile 1's puzzle.
    engine::Ref<RunnerPopItGameHandler> self(this);
    base->InitializePopItObject(
        [self] {
            if (!self) return;
            self->CheckAndMoveChar();
            if (auto* hint = self->tutorialHandler.get()) {
                // The hint's start and target are set further down, once tile 1 exists.
                hint->gameObject()->SetActive(true);
                hint->ShowTuto();
            }
        },
        [self] {
            if (self) self->PlaySound(self->popSound, true);
        },
        0);
    base->gameObject()->name = "0";
    _spawnedTiles.emplace_back(base);
    // Two markers that start on the same tile and then part: _currentTile is the newest tile, to
    // which the next one is attached, and _currentPlayerBase is the tile the walker stands on or
    // is walking to.
    _currentTile = engine::Ref<RunnerPopItTile>(base);
    _currentPlayerBase = engine::Ref<RunnerPopItTile>(base);
    _index = 1;

    // Tile 1 is always a puzzle, with the drag hint from its first piece onto it.
    if (!tiles.empty())
        if (auto* second = PlaceTile(tiles[static_cast<size_t>(_index) % tiles.size()])) {
            if (auto* hint = tutorialHandler.get()) {
                auto* pieces = second->GetDraggables();
                if (pieces && pieces->childCount() > 0) hint->startTransform = engine::Ref<engine::Transform>(pieces->GetChild(0));
                hint->ChangeEndTarget(second->container ? second->container->transform() : second->transform());
            }
            InitializeAsShadowMatch(second, _index);
            if (auto* hint = tutorialHandler.get())
                second->container->onHandleTweenCompletion.AddListener([self] {
                    // The hint goes away once the piece has finished moving into its place, not
                    // when it is picked up.
                    if (self && self->tutorialHandler) self->tutorialHandler->gameObject()->SetActive(false);
                });
            // Counted up only when a tile was really placed, so the numbers have no gaps; the
            // search for a run of cleared tiles depends on that.
            ++_index;
        }

    // Uses the world x of the screen's right edge, cut to a whole number, as the count: 9.6 gives
    // 9 more tiles. Without a camera, or with a value below 1, none are added here.
    int more = 0;
    if (auto* cam = _camera.get())
        more = static_cast<int>(cam->ScreenToWorldPoint({static_cast<float>(engine::Screen::width()),
                                                         static_cast<float>(engine::Screen::height()), 0})
                                    .x);
    for (int i = 0; i < more; ++i) CreateNewTile();
    StartCoroutine(Background());
}

void RunnerPopItGameHandler::OnDestroy() {
    // The rig loses its target before the camera is put back, so that it has nothing to follow
    // away from the restored position.
    if (auto* follow = _virtualCamera.get()) follow->target = {};
    if (auto* cam = _camera.get()) cam->transform()->SetPosition(_cameraStart);
    SingletonBehaviour::OnDestroy();
}

// A tile's position is its base, so twice the half height gives its top. With a half height of
// 0.7, a base at -4.6 and the default offset of -0.12 the result is -3.32.
engine::Vec3 RunnerPopItGameHandler::StandingPoint(RunnerPopItTile* tile) const {
    engine::Vec3 p = tile->transform()->position();
    p.y += 2 * tile->HalfSize().y;
    return p + characterPositionOffset;
}

// Gives the middle of the tile's right edge at base height, not yet a centre; PlaceTile adds the
// new tile's half width. With half widths of 2.2, a tile at 0 gives 2.2 and the next one is
// centred at 4.4.
engine::Vec3 RunnerPopItGameHandler::NextTilePosition(RunnerPopItTile* tile) const {
    if (!tile) return {0, 0, 0};
    engine::Vec3 p = tile->transform()->position();
    p.x += tile->HalfSize().x;
    return p;
}

// Creates a tile and attaches it to the road's end, but neither initialises it nor advances
// _index; both are left to the caller. On null nothing has changed in the lists.
RunnerPopItTile* RunnerPopItGameHandler::PlaceTile(const std::string& templateName) {
    engine::Vec3 edge = NextTilePosition(_currentTile.get());
    auto* go = engine::Instantiate(templateName, transform());
    if (!go) return nullptr;
    auto* tile = go->GetComponent<RunnerPopItTile>();
    if (!tile) {
        engine::Log::Warning("pop-it runner: tile template " + templateName + " has no tile");
        // An object without the tile component would otherwise stay in the scene with no list
        // holding it.
        engine::Destroy(go);
        return nullptr;
    }
    edge.x += tile->HalfSize().x;
    go->transform()->SetPosition(edge);
    go->name = std::to_string(_index);
    _spawnedTiles.emplace_back(tile);
    _currentTile = engine::Ref<RunnerPopItTile>(tile);
    return tile;
}

void RunnerPopItGameHandler::InitializeAsPopIt(RunnerPopItTile* tile, int index) {
    engine::Ref<RunnerPopItGameHandler> self(this);
    tile->InitializePopItObject(
        [self] {
            if (self) self->CheckAndMoveChar();
        },
        [self] {
            if (self) self->PlaySound(self->popSound, true);
        },
        index);
}

// Mind the order of the callbacks: the walk, then the pop, correct, wrong and pickup sounds.
void RunnerPopItGameHandler::InitializeAsShadowMatch(RunnerPopItTile* tile, int index) {
    engine::Ref<RunnerPopItGameHandler> self(this);
    tile->InitializeShadowMatchObject(
        [self] {
            if (self) self->CheckAndMoveChar();
        },
        [self] {
            if (self) self->PlaySound(self->popSound, true);
        },
        [self] {
            if (self) self->PlaySound(self->correctSound);
        },
        [self] {
            if (self) self->PlaySound(self->wrongSound);
        },
        [self] {
            if (self) self->PlaySound(self->pickupSound);
        },
        index);
}

RunnerPopItTile* RunnerPopItGameHandler::CreateNewTile() {
    if (tiles.empty()) return nullptr;
    // Which kind: a puzzle only after a tile whose pop-it shows, and then half of the time. With no tile
    // waiting any more (every one cleared) the new tile is a pop-it.
    bool puzzle = false;
    if (engine::Random::Range(0, 2) == 1 && !_spawnedTiles.empty()) {
        // Read before PlaceTile appends the new tile; afterwards back() would be the new tile
        // itself.
        auto* newest = _spawnedTiles.back().get();
        puzzle = newest && newest->IsPopItInitialized();
    }
    int index = _index;
    auto* tile = PlaceTile(tiles[static_cast<size_t>(index) % tiles.size()]);
    if (!tile) return nullptr;
    if (puzzle) InitializeAsShadowMatch(tile, index);
    else InitializeAsPopIt(tile, index);
    ++_index;
    return tile;
}

// Searches the children for the number and then tries firstTile on its own, since that tile need
// not be a direct child. Gives null for tiles already removed.
RunnerPopItTile* RunnerPopItGameHandler::TileNumbered(int index) const {
    for (int i = 0; i < transform()->childCount(); ++i)
        if (auto* t = transform()->GetChild(i)->GetComponent<RunnerPopItTile>(); t && t->myIndex == index) return t;
    if (firstTile && firstTile->myIndex == index) return firstTile.get();
    return nullptr;
}

// A tile that isn't waiting is ignored, so reporting the same tile twice doesn't put it into the
// popped list twice.
void RunnerPopItGameHandler::UpdateTilesList(RunnerPopItTile* tile) {
    auto it = std::find_if(_spawnedTiles.begin(), _spawnedTiles.end(), [tile](const auto& t) { return t.get() == tile; });
    if (it == _spawnedTiles.end()) return;
    _spawnedTiles.erase(it);
    _poppedTiles.emplace_back(tile);
}

// Moves the walker if the tile right after its own is cleared; otherwise the popped tiles stay
// listed for a later call.
void RunnerPopItGameHandler::CheckAndMoveChar() {
    // Destroyed tiles must go first, because the sort and the tests below read myIndex without a
    // check.
    std::erase_if(_poppedTiles, [](const auto& t) { return !t; });
    auto* base = _currentPlayerBase.get();
    auto* walker = _currentCharacter.get();
    if (character.empty() || !walker || !base || _poppedTiles.empty()) return;
    std::sort(_poppedTiles.begin(), _poppedTiles.end(), [](const auto& a, const auto& b) { return a->myIndex < b->myIndex; });
    // With the walker on tile 3 and only tile 5 cleared the difference is 2, so it waits for tile
    // 4.
    if (_poppedTiles.front()->myIndex - base->myIndex >= 2) return;
    // Counts the unbroken run at the front. With the walker on 3 and {4, 5, 7} cleared the run is
    // 2 and the goal is tile 5; tile 7 stays in the list.
    size_t run = 1;
    while (run < _poppedTiles.size() && _poppedTiles[run]->myIndex == _poppedTiles[run - 1]->myIndex + 1) ++run;
    RunnerPopItTile* target = _poppedTiles[run - 1].get();
    engine::Log::Info("pop-it runner: walks to tile " + std::to_string(target->myIndex));
    BlockAppTouch(true);
    // Taken before the run is cut out, so it includes tiles beyond a gap: {4, 5, 7} adds three new
    // tiles.
    size_t newTiles = _poppedTiles.size();
    std::vector<engine::Ref<RunnerPopItTile>> reached(_poppedTiles.begin(), _poppedTiles.begin() + static_cast<long>(run));
    _poppedTiles.erase(_poppedTiles.begin(), _poppedTiles.begin() + static_cast<long>(run));
    // Set at the start of the walk, so later checks count from the goal and not from the tile
    // being left.
    _currentPlayerBase = engine::Ref<RunnerPopItTile>(target);
    engine::Vec3 goal = StandingPoint(target);
    for (size_t i = 0; i < newTiles; ++i) CreateNewTile();
    for (auto& t : reached) _usedTiles.push_back(t);
    // At 11 used tiles the three oldest go and 8 remain. The goal was added at the back just now,
    // so the tile under the walker is not among those removed.
    if (_usedTiles.size() > kUsedTilesKept)
        for (int i = 0; i < kUsedTilesRemoved && !_usedTiles.empty(); ++i) {
            if (auto* old = _usedTiles.front().get()) engine::Destroy(old->gameObject());
            _usedTiles.pop_front();
        }
    if (auto* p = onAllPopParticle.get()) {
        p->transform()->SetPosition(target->transform()->position());
        p->Play();
    }
    // Last: a zero-length walk ends inside this call.
    walker->MoveCharacter(goal);
}

void RunnerPopItGameHandler::OnCharacterMoveComplete() {
    std::erase_if(_spawnedTiles, [](const auto& t) { return !t; });
    // Tiles are appended in number order and erasing keeps that order, so the front is the
    // lowest-numbered tile still to be cleared.
    if (!_spawnedTiles.empty()) _spawnedTiles.front()->ShowDraggablePanel();
    BlockAppTouch(false);
}

void RunnerPopItGameHandler::PlaySound(const std::shared_ptr<engine::AudioClip>& clip, bool vary) {
    auto* audio = _miniGameAudio.get();
    if (!audio) return;
    if (vary) audio->PlaySoundWithVariation(clip);
    else audio->PlaySound(clip);
}

// Checks once per frame whether the rear piece is far enough behind to be reused at the front. It
// ends for good when the walker or a piece it needs is gone.
engine::Routine RunnerPopItGameHandler::Background() {
    if (!_currentCharacter || backgroundObjects.empty()) co_return;
    for (auto& b : backgroundObjects)
        if (!b) co_return;
    for (;;) {
        auto* walker = _currentCharacter.get();
        if (!walker) co_return;
        auto* rear = backgroundObjects[static_cast<size_t>(_bgIndex)].get();
        auto* front = backgroundObjects[static_cast<size_t>(_lastBgIndex)].get();
        if (!rear || !front) co_return;
        engine::Vec3 me = transform()->InverseTransformPoint(walker->transform()->position());
        engine::Vec3 r = rear->transform()->position();
        float dx = me.x - r.x, dy = me.y - r.y;
        if (std::sqrt(dx * dx + dy * dy) >= BackgroundOffset) {
            engine::Vec3 to = front->transform()->position();
            // Twice the half width is one full piece, so the moved one abuts the front one. With
            // pieces at 0, 26 and 52 the first goes to 52 + 26 = 78.
            to.x += 2 * rear->bounds().extents.x;
            rear->transform()->SetPosition(to);
            // The moved piece is now the front one; this has to be stored before _bgIndex steps on
            // to the next, which wraps round at the end of the list.
            _lastBgIndex = _bgIndex;
            _bgIndex = (_bgIndex + 1) % static_cast<int>(backgroundObjects.size());
        }
        // Without this wait the loop would never give control back to the engine.
        co_await engine::NextFrame{};
    }
}

} // namespace _QZ::Games::RunnerGamePopIt::Scripts
