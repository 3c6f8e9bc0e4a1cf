/*
 * Places move between a free list and an occupied list, and nearly every decision here is read
 * from those two. Start fills the free list, has the layout position the places and spawns the
 * first batch; each spawn takes a place and a name from a shuffled bag. When a character goes,
 * OnCharacterDestroyed gives its place back. Batch mode then checks whether the rest may leave and
 * whether the next batch is due, while the other mode schedules one replacement. The tutorial hint
 * is worked out again from the occupied list when a character starts animating or leaves.
 */
#include "Tinyvale/Games/ScratchCardSurprise/Scripts/ScratchCardGameHandler.h"

#include <algorithm>

#include "RyxBase/Common/Scripts/TutorialMode.h"
#include "RyxBase/Common/Scripts/TutorialPrefsHandler.h"
#include "Tinyvale/Games/ScratchCardSurprise/Scripts/BgScratchHandler.h"
#include "Tinyvale/Games/ScratchCardSurprise/Scripts/HiddenObjectHandler.h"
#include "Tinyvale/Games/ScratchCardSurprise/Scripts/SpawnPositionsHandler.h"
#include "core/PluginManager.h"
#include "core/ScreenBoundsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/paint/PaintInputController.h"
#include "engine/tween/Tweens.h"
#include "shell/GameScreen/GameLoader.h"

namespace Tinyvale::Games::ScratchCardSurprise::Scripts {

using Common::Scripts::TutorialMode;
using Common::Scripts::TutorialPrefsHandler;

// Keeps x at least 2.5 units inside both side edges, and y between the bottom edge and 4 units
// below the top. With halfWidth 5 and halfHeight 5, x stays in -2.5..2.5 and y in -5..1, so a
// point at x -3 with offset -0.5 lands on -2.5. std::clamp needs its low bound no higher than its
// high one, so halfWidth must be at least 2.5 and halfHeight at least 2.
engine::Vec3 CharacterPlace(engine::Vec3 position, bool isCombined, engine::Vec2 offset, float halfWidth, float halfHeight) {
    engine::Vec3 p = isCombined ? engine::Vec3(position.x, 0, 0) : position;
    p.x = std::clamp(p.x + offset.x, 2.5f - halfWidth, halfWidth - 2.5f);
    p.y = std::clamp(p.y + offset.y, -halfHeight, halfHeight - 4.f);
    p.z = 0;
    return p;
}

bool ScratchCardGameHandler::IsExitPopupShowing() {
    auto* loader = GameLoader::Instance();
    engine::GameObject* popup = loader ? loader->exitpopup.get() : nullptr;
    return popup && popup->activeInHierarchy();
}

bool ScratchCardGameHandler::closing() const { return closing_ || !gameObject()->activeInHierarchy() || gameObject()->IsDestroyPending(); }

void ScratchCardGameHandler::Start() {
    if (engine::Transform* parent = _positionsParent.get())
        for (int i = 0; i < parent->childCount(); ++i) _unoccupiedSpawnPositionList.push_back({parent->GetChild(i), i, {}});
    // Must come before the first batch: SpawnCharacter reads both the positions and the offset
    // ranges that this call sets.
    if (auto* layout = SpawnPositionsHandler::Instance()) layout->InitializeSpawnPositions();
    SpawnCharactersUptoLimit();
    if (auto* hint = TutorialPrefsHandler::Instance()) hint->SetMode(TutorialMode::SwipeSwiggle);
    if (!inputController) inputController = GetComponentInChildren<engine::PaintInputController>();
    if (auto* c = inputController.get()) c->SetEnabled(true);
}

void ScratchCardGameHandler::Update() {
    // Nothing is scratched behind the exit popup.
    if (auto* c = inputController.get()) c->SetEnabled(!IsExitPopupShowing());
}

// Draws without putting back: the bag is refilled from _characterList only once it is empty, so
// three entries are all used before one returns. The first draw of a new bag may still equal the
// last of the old one. An empty result means there are no characters at all.
std::string ScratchCardGameHandler::DrawCharacter() {
    if (tempCharacterList.empty()) tempCharacterList = _characterList;
    if (tempCharacterList.empty()) return {};
    int i = engine::Random::Range(0, static_cast<int>(tempCharacterList.size()));
    std::string pick = tempCharacterList[static_cast<size_t>(i)];
    tempCharacterList.erase(tempCharacterList.begin() + i);
    return pick;
}

engine::GameObject* ScratchCardGameHandler::SpawnCharacter(bool isCombined, bool isRandomSpawnPosition, int index) {
    auto& freeList = _unoccupiedSpawnPositionList;
    auto it = freeList.end();
    if (isRandomSpawnPosition) {
        if (!freeList.empty()) it = freeList.begin() + engine::Random::Range(0, static_cast<int>(freeList.size()));
    } else {
        // Looked up by the stored index, not by position in the list, because freed places are
        // appended at the end and the order drifts.
        it = std::find_if(freeList.begin(), freeList.end(), [index](const SpawnPositionData& d) { return d.index == index; });
    }
    if (it == freeList.end()) {
        engine::Log::Warning("ScratchCard: no free place " + (isRandomSpawnPosition ? std::string("at all") : std::to_string(index)) +
                             " for a character; skipped");
        return nullptr;
    }
    // Drawn only after a place is found, so a skipped spawn does not use up a name from the bag.
    std::string pick = DrawCharacter();
    if (pick.empty()) {
        engine::Log::Warning("ScratchCard: no characters to hide");
        return nullptr;
    }
    // Copied first, because the erase invalidates the iterator.
    SpawnPositionData place = *it;
    freeList.erase(it);
    engine::Vec3 at = place.positionTransform ? place.positionTransform->position() : engine::Vec3{};
    auto* layout = SpawnPositionsHandler::Instance();
    float xo = layout ? layout->xOffsetValue : 0, yo = layout ? layout->yOffsetValue : 0;
    engine::Vec2 offset{engine::Random::Range(-xo, xo), engine::Random::Range(-yo, yo)};
    engine::GameObject* go = engine::Instantiate(pick, _characterParent.get());
    if (go) {
        go->transform()->SetPosition(
            CharacterPlace(at, isCombined, offset, ScreenBoundsManager::GetScreenHalfWidth(), ScreenBoundsManager::GetScreenHalfHeight()));
        go->transform()->SetRotation(engine::Quat::Identity());
    }
    place.occupiedObject = go;
    _occupiedSpawnPositionList.push_back(place);
    return go;
}

// The count limits the places visited, not the characters made. Even indexes are the upper places
// of a column, odd ones the lower. A combined pick stands mid-column and skips the place below.
// With a count of 6, combined picks at 0 and 4 but not at 2 fill places 0, 2, 3 and 4, which makes
// four characters.
void ScratchCardGameHandler::SpawnCharactersUptoLimit() {
    // More places asked for than there are is clamped, so a batch never reads past the list.
    int count = std::min(_numberOfCharactersSpawned, static_cast<int>(_unoccupiedSpawnPositionList.size() + _occupiedSpawnPositionList.size()));
    if (count < _numberOfCharactersSpawned)
        engine::Log::Warning("ScratchCard: " + std::to_string(_numberOfCharactersSpawned) + " characters asked for, " +
                             std::to_string(count) + " places; the batch is clamped");
    for (int i = 0; i < count; ++i) {
        if (i % 2 == 1) {
            SpawnCharacter(false, false, i);
            continue;
        }
        bool combined = engine::Random::Range(0, 2) == 0;
        SpawnCharacter(combined, false, i);
        if (combined) ++i; // the place below stays free
    }
    ++batches_;
    engine::Log::Info("ScratchCard: batch " + std::to_string(batches_) + " of " + std::to_string(_occupiedSpawnPositionList.size()) +
                      " characters hidden");
    // Undoes the block that CheckAndAnimateAllCharacters set while the previous batch was leaving.
    if (auto* app = PluginManager::Instance()) app->BlockTouch(false);
}

engine::GameObject* ScratchCardGameHandler::SpawnHitParticleEffect(HitParticleEffectSize size, engine::Vec3 position, engine::Transform* parent) {
    engine::GameObject* fx = engine::Instantiate(size == HitParticleEffectSize::Small ? _smallHitParticleEffect : _bigHitParticleEffect, parent);
    if (fx) {
        fx->transform()->SetPosition(position);
        fx->transform()->SetRotation(engine::Quat::Identity());
    }
    return fx;
}

engine::GameObject* ScratchCardGameHandler::SpawnColliderIndicator(engine::Transform* parent) {
    return engine::Instantiate(_colliderIndicator, parent);
}

std::shared_ptr<engine::AudioClip> ScratchCardGameHandler::GetRandomRevealSoundEffect() {
    if (_revealSoundEffects.empty()) return nullptr;
    return _revealSoundEffects[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_revealSoundEffects.size())))];
}

// The argument is not used: the hint is chosen afresh from all the occupied places.
void ScratchCardGameHandler::SetObjectAnimating(engine::GameObject*) { CheckAndSetTutorialMode(); }

// An object that holds no place changes neither list, but the hint is still refreshed. The loop
// must stop after the erase, which invalidates its iterator.
void ScratchCardGameHandler::RemoveCharacter(engine::GameObject* obj) {
    for (auto it = _occupiedSpawnPositionList.begin(); it != _occupiedSpawnPositionList.end(); ++it) {
        if (it->occupiedObject.Raw() != obj) continue;
        SpawnPositionData place = *it;
        place.occupiedObject = nullptr;
        _occupiedSpawnPositionList.erase(it);
        _unoccupiedSpawnPositionList.push_back(place);
        break;
    }
    CheckAndSetTutorialMode();
}

// Characters that are animating but not yet leaving wait for a tap, and the hint points at a
// random one of them. With none waiting it goes back to the swipe.
void ScratchCardGameHandler::CheckAndSetTutorialMode() {
    auto* hint = TutorialPrefsHandler::Instance();
    if (!hint) return;
    std::vector<engine::Transform*> waiting;
    for (const auto& p : _occupiedSpawnPositionList)
        if (auto* go = p.occupiedObject.get())
            if (auto* h = go->GetComponent<HiddenObjectHandler>(); h && h->isAnimating && !h->leaving()) waiting.push_back(go->transform());
    if (waiting.empty()) hint->SetMode(TutorialMode::SwipeSwiggle);
    else hint->SetMode(TutorialMode::Tap, waiting[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(waiting.size())))]);
}

// A place whose object is gone or has no handler does not hold the batch back. An empty list gives
// true, so callers have to rule that case out themselves.
bool ScratchCardGameHandler::IsAllCharactersRevealed() const {
    for (const auto& p : _occupiedSpawnPositionList) {
        auto* go = p.occupiedObject.get();
        auto* h = go ? go->GetComponent<HiddenObjectHandler>() : nullptr;
        if (h && !h->isComplete) return false;
    }
    return true;
}

// Sends the batch off together, with touch blocked until the next batch is spawned. The loop walks
// the live occupied list, so StartDestroyRoutine must not lead to RemoveCharacter before it
// returns. The check runs again after each exit, so characters still on their way out can get the
// call more than once.
void ScratchCardGameHandler::CheckAndAnimateAllCharacters() {
    if (_occupiedSpawnPositionList.empty() || !IsAllCharactersRevealed()) return;
    if (auto* app = PluginManager::Instance()) app->BlockTouch(true);
    for (const auto& p : _occupiedSpawnPositionList)
        if (auto* go = p.occupiedObject.get())
            if (auto* h = go->GetComponent<HiddenObjectHandler>()) h->StartDestroyRoutine();
}

void ScratchCardGameHandler::CheckAndSpawnNewCharacters() {
    if (!_occupiedSpawnPositionList.empty()) return;
    engine::Log::Info("ScratchCard: the whole batch was revealed");
    if (auto* bg = BgScratchHandler::Instance()) bg->InvokeSwitchWhiteBg(0);
    // The call fires 1.5 seconds later, when the handler may be gone, so the lambda holds a Ref
    // and tests it.
    engine::Ref<ScratchCardGameHandler> self(this);
    engine::Tweens::DelayedCall(1.5f, [self] {
        if (self) self->SpawnCharactersUptoLimit();
    }).SetTarget(this);
}

// The place must be freed first, since both batch checks read the occupied list. When the last of
// a batch goes, the list is empty: the first check returns at once and the second schedules the
// new batch. Outside batch mode a single character follows after 1.5 seconds in any free place,
// possibly the one just left.
void ScratchCardGameHandler::OnCharacterDestroyed(engine::GameObject* obj) {
    RemoveCharacter(obj);
    if (spawnAfterAllCharacterRevealed) {
        // A character that waited for its tap may have been the last one standing between the batch and
        // its exit: look again after every exit, not only after a reveal.
        CheckAndAnimateAllCharacters();
        CheckAndSpawnNewCharacters();
        return;
    }
    engine::Ref<ScratchCardGameHandler> self(this);
    engine::Tweens::DelayedCall(1.5f, [self] {
        if (self) self->SpawnCharacter(false, true, 0);
    }).SetTarget(this);
}

} // namespace Tinyvale::Games::ScratchCardSurprise::Scripts
