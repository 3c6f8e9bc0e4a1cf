/*
 * Runs pools of hanging items and a character that slides in under the latest fall.
 * GenerateTheObjects fills one list per group; FallDown and GetTheTappedItem both end in
 * StartFallingAndReStock, which releases the item, empties its slot and has Refill hang a waiting
 * one there. A collected item returns through ReAddTheObject, which also fills a slot left empty.
 * A fall records its group and spot in _queueIndex and _currentIndex, and GetCharacterInAction
 * reads them as its destination, so the fall has to come first.
 */
#include "RyxBase/GameTemplates/ShakeWithGyro/Scripts/ShakeToFallGameHandler.h"

#include <algorithm>

#include "RyxBase/Core/Scripts/MiniGameAudioHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace RyxBase::GameTemplates::ShakeWithGyro::Scripts {

namespace {
const std::vector<engine::Ref<ShakeToFallObject>>& NoItems() {
    static const std::vector<engine::Ref<ShakeToFallObject>> none;
    return none;
}
} // namespace

void ShakeToFallGameHandler::Start() {
    _miniGameAudioHandler = GetComponent<RyxBase::Core::Scripts::MiniGameAudioHandler>();
    if (auto* c = character.get()) {
        // The callback is stored in the character, which may outlive this handler, so it holds a
        // Ref and tests it before use.
        engine::Ref<ShakeToFallGameHandler> self(this);
        c->OnPickUpAction = [self] {
            if (self) self->OnPickupAction();
        };
    }
    GenerateTheObjects();
    StartCoroutine(CharacterRoutine());
    // Set last: until the pools exist, FallDown and GetTheTappedItem ignore requests.
    _toFall = true;
}

// Builds up to MaxCount items per group in advance, all inactive, then hangs the first ones. With
// 4 spots, entries 0 to 3 hang and 4 to 24 wait.
void ShakeToFallGameHandler::GenerateTheObjects() {
    if (spawnableGroups.empty()) return;
    engine::Ref<ShakeToFallGameHandler> self(this);
    for (int g = 0; g < static_cast<int>(spawnableGroups.size()); ++g) {
        auto& list = _spawnedObjQueues[g];
        for (int i = 0; i < MaxCount; ++i) {
            engine::GameObject* go = engine::Instantiate(spawnableGroups[size_t(g)].spawnableTemplate, transform());
            auto* item = go ? go->GetComponent<ShakeToFallObject>() : nullptr;
            // The group is given up at its first failure instead of logging the same error up to
            // 25 times; the other groups still get their items.
            if (!item) {
                engine::Log::Error("ShakeToFall: the template '" + spawnableGroups[size_t(g)].spawnableTemplate + "' makes no falling item");
                if (go) engine::Destroy(go);
                break;
            }
            item->onObjectPickedUpAction = [self](ShakeToFallObject* o) {
                if (self) self->ReAddTheObject(o);
            };
            item->onTapAction = [self](ShakeToFallObject* o) {
                if (self) self->GetTheTappedItem(o);
            };
            list.emplace_back(item);
            go->name = "Queue_" + std::to_string(g) + "_" + std::to_string(i);
            item->groupIndex = g;
            go->SetActive(false);
        }
    }
    for (int g = 0; g < static_cast<int>(spawnableGroups.size()); ++g) {
        const auto& spots = spawnableGroups[size_t(g)].spawnPositions;
        auto& list = _spawnedObjQueues[g];
        for (size_t i = 0; i < list.size() && i < spots.size(); ++i) {
            engine::Transform* spot = spots[i].get();
            auto* item = list[i].get();
            if (!spot || !item) continue;
            item->transform()->SetPosition(spot->position());
            item->transform()->SetParent(spot, true);
            item->gameObject()->SetActive(true);
            engine::DoScale(item->transform(), engine::Vec3{1, 1, 1}, 0.5f);
        }
    }
}

int ShakeToFallGameHandler::spotCount(int group) const {
    if (group < 0 || group >= static_cast<int>(spawnableGroups.size())) return 0;
    return static_cast<int>(spawnableGroups[size_t(group)].spawnPositions.size());
}

const std::vector<engine::Ref<ShakeToFallObject>>& ShakeToFallGameHandler::queue(int group) const {
    auto it = _spawnedObjQueues.find(group);
    return it == _spawnedObjQueues.end() ? NoItems() : it->second;
}

// A call may drop nothing, because the pick is not repeated when it lands on an empty spot.
void ShakeToFallGameHandler::FallDown() {
    if (!_toFall || spawnableGroups.empty()) return;
    const int g = engine::Random::Range(0, static_cast<int>(spawnableGroups.size()));
    const int spots = std::min(spotCount(g), static_cast<int>(queue(g).size()));
    if (spots <= 0) return;
    const int p = engine::Random::Range(0, spots);
    // A spot still waiting for an item to come back has nothing to drop.
    if (!queue(g)[size_t(p)]) return;
    StartFallingAndReStock(g, p);
}

// Drops the item at spot p of group g and restocks the spot. With 4 spots and 25 entries, a fall
// at p = 1 empties entry 1, then entry 4 is taken out and put there, which leaves 24 entries until
// an item comes back.
void ShakeToFallGameHandler::StartFallingAndReStock(int g, int p) {
    auto it = _spawnedObjQueues.find(g);
    if (it == _spawnedObjQueues.end() || p < 0 || p >= static_cast<int>(it->second.size()) || p >= spotCount(g)) return;
    auto& list = it->second;
    ShakeToFallObject* item = list[size_t(p)].get();
    if (!item) return;
    _currentIndex = p;
    _queueIndex = g;
    engine::Transform* spot = spawnableGroups[size_t(g)].spawnPositions[size_t(p)].get();
    _nextInLineQueue.emplace_back(spot);
    list[size_t(p)] = nullptr; // the spot is empty until a replacement is placed
    // Falls from taps count here too, although a tap also calls the character directly.
    ++_currentTime;
    item->transform()->SetParent(transform(), true);
    item->OnFall();
    ShakeTheObject(spawnableGroups[size_t(g)].spawnableGroupParent.get());

    _cachedSpawnPosTransform = _nextInLineQueue.front();
    _nextInLineQueue.erase(_nextInLineQueue.begin());
    if (ShakeToFallObject* next = GetTheNextItem(g)) Refill(g, p, next, nextSpawnDelay);
    // With every waiting item fallen and not yet eaten, the spot stays empty until one comes back.
    PlayOnSpawnParticleEffect(item->transform());
}

// Moves next from the waiting part of the list into slot p. It must already be in the group's
// list, since erase gets whatever find_if returns and end() is not a valid argument;
// ReAddTheObject therefore appends before calling. The waiting entry lies behind p, so taking it
// out does not shift the slot.
void ShakeToFallGameHandler::Refill(int g, int p, ShakeToFallObject* next, float growDelay) {
    auto& list = _spawnedObjQueues[g];
    engine::Transform* spot = spawnableGroups[size_t(g)].spawnPositions[size_t(p)].get();
    if (!spot) return;
    list.erase(std::find_if(list.begin(), list.end(), [next](const auto& r) { return r.get() == next; }));
    list[size_t(p)] = next;
    next->transform()->SetPosition(spot->position());
    next->transform()->SetParent(spot, true);
    // The item takes the slot at once but has no size until the growth starts, growDelay seconds
    // later.
    next->transform()->SetLocalScale({0, 0, 0});
    next->gameObject()->SetActive(true);
    engine::Ref<ShakeToFallGameHandler> self(this);
    engine::DoScale(next->transform(), engine::Vec3{1, 1, 1}, 0.1f).SetDelay(growDelay).OnStart([self] {
        if (self) self->PlaySound(self->onGrowSound);
    });
}

void ShakeToFallGameHandler::ShakeTheObject(engine::Transform* objectToShake) {
    if (!objectToShake) return;
    // An earlier shake is ended first, so quick successive falls do not run two shakes on one
    // transform.
    engine::Tweens::Kill(objectToShake, true);
    engine::DoShakeRotation(objectToShake, 1.f, engine::Vec3{0, 0, 1}, 8, 18.8f, true);
}

// Waiting entries begin at index spotCount(g), so searching from there cannot take an item off
// another spot. Null means that no item of the group is waiting.
ShakeToFallObject* ShakeToFallGameHandler::GetTheNextItem(int g) {
    auto it = _spawnedObjQueues.find(g);
    if (it == _spawnedObjQueues.end()) return nullptr;
    const size_t spots = static_cast<size_t>(spotCount(g));
    for (size_t i = spots; i < it->second.size(); ++i)
        if (it->second[i]) return it->second[i].get();
    return nullptr;
}

void ShakeToFallGameHandler::ReAddTheObject(ShakeToFallObject* obj) {
    if (!obj) return;
    auto it = _spawnedObjQueues.find(obj->groupIndex);
    if (it == _spawnedObjQueues.end()) return;
    obj->transform()->SetParent(transform(), true);
    it->second.emplace_back(obj);
    // Switched off before the search for an empty slot, because Refill switches the item on again;
    // the other way round it would hang there hidden.
    obj->gameObject()->SetActive(false);
    // A spot left empty for want of a waiting item takes this one now.
    const int spots = std::min(spotCount(obj->groupIndex), static_cast<int>(it->second.size()));
    for (int p = 0; p < spots; ++p)
        if (!it->second[size_t(p)]) {
            Refill(obj->groupIndex, p, obj, nextSpawnDelay);
            break;
        }
}

// Only a hanging item can be tapped down; one that fell already (or lies about) is left alone.
void ShakeToFallGameHandler::GetTheTappedItem(ShakeToFallObject* item) {
    if (!item || !_toFall) return;
    for (auto& [g, list] : _spawnedObjQueues) {
        const int spots = std::min(spotCount(g), static_cast<int>(list.size()));
        for (int p = 0; p < spots; ++p)
            if (list[size_t(p)].get() == item) {
                // This call records the spot that GetCharacterInAction slides to, so it comes
                // first. It also changes the list being walked, so the search ends here.
                StartFallingAndReStock(g, p);
                GetCharacterInAction();
                PlaySound(onTapSound);
                onTapEvent.Invoke();
                return;
            }
    }
}

// Calls the character after kFallsPerVisit falls. The count is cleared even when the character is
// already in action, so five falls during a visit do not bring another one afterwards.
engine::Routine ShakeToFallGameHandler::CharacterRoutine() {
    for (;;) {
        if (_currentTime >= kFallsPerVisit) {
            if (!_isCharacterInAction) GetCharacterInAction();
            _currentTime = 0;
        }
        co_await engine::NextFrame{};
    }
}

// With the defaults, the slide in takes 0.5 s, MoveCharacterOutOfAction is called after 5 s, and a
// second later the character starts to leave and the flag clears. A new visit can therefore begin
// about 6 s after this one.
void ShakeToFallGameHandler::GetCharacterInAction() {
    ShakeToFallObjectCollector* c = character.get();
    if (!c || _isCharacterInAction) return;
    // The flag clears when the slide out begins, so that slide may still be running when a new
    // visit starts; left alive, it would pull against the new one.
    engine::Tweens::Kill(c->transform());
    // The side the character stands on decides the mirroring, not the direction to the spot.
    if (c->transform()->position().x > 0) c->RotateObject();
    else c->ResetRotation();
    float x = c->transform()->position().x;
    if (_queueIndex >= 0 && _queueIndex < static_cast<int>(spawnableGroups.size()) && _currentIndex >= 0 &&
        _currentIndex < spotCount(_queueIndex))
        if (auto* spot = spawnableGroups[size_t(_queueIndex)].spawnPositions[size_t(_currentIndex)].get()) x = spot->position().x;
    engine::Ref<ShakeToFallObjectCollector> who(c);
    engine::DoMoveX(c->transform(), x, slideTime).OnComplete([who] {
        if (who) who->PlayAnim(ShakeToFallObjectCollector::_idleHash);
    });
    c->PlayAnim(ShakeToFallObjectCollector::_entryHash);
    engine::Ref<ShakeToFallGameHandler> self(this);
    Invoke([self] { if (self) self->MoveCharacterOutOfAction(); }, characterActionInterval);
    _isCharacterInAction = true;
    PlaySound(onSlideSound);
}

void ShakeToFallGameHandler::MoveCharacterOutOfAction() {
    ShakeToFallObjectCollector* c = character.get();
    if (!c || !_isCharacterInAction) return;
    // Range gives 0 or 1, so x is -18 or 18. The side is chosen now, though the slide begins a
    // second later.
    const float x = engine::Random::Range(0, 2) == 0 ? -kAwayX : kAwayX;
    engine::Ref<ShakeToFallGameHandler> self(this);
    engine::Ref<ShakeToFallObjectCollector> who(c);
    Invoke(
        [self, who, x] {
            if (!self || !who) return;
            if (x > 0) who->ResetRotation();
            else who->RotateObject();
            who->PlayAnim(ShakeToFallObjectCollector::_entryHash);
            engine::DoMoveX(who->transform(), x, 1.f);
            self->_isCharacterInAction = false;
        },
        1.f);
}

void ShakeToFallGameHandler::OnPickupAction() { PlaySound(onPickupSound); }

// StartFallingAndReStock passes the item that has begun to fall, so the effect appears there and
// not at the replacement.
void ShakeToFallGameHandler::PlayOnSpawnParticleEffect(engine::Transform* at) { PlayParticleEffect(onSpawnParticleEffect.get(), at); }

void ShakeToFallGameHandler::PlayOnObjectPickupParticle(engine::Transform* at) {
    PlayParticleEffect(onObjectPickupParticleEffect.get(), at);
}

void ShakeToFallGameHandler::PlayParticleEffect(engine::ParticleSystem* particle, engine::Transform* playTransform) {
    if (!particle || !playTransform) return;
    particle->transform()->SetPosition(playTransform->position());
    particle->Play();
}

// Without a clip or an audio handler the call does nothing, so each sound can be left unset.
void ShakeToFallGameHandler::PlaySound(const AudioClipPtr& clip) {
    if (clip && _miniGameAudioHandler) _miniGameAudioHandler->PlaySound(clip);
}

} // namespace RyxBase::GameTemplates::ShakeWithGyro::Scripts
