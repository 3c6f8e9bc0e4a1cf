/*
 * Keeps the harvest's queues and moves crops through them. A copy goes to the basket's current
 * drop point and joins the picked list, while the crop it came from waits in the regrow queue for
 * the endless routine begun in Start. Refused copies rest in one spare queue per crop kind until
 * they are reused. A copy must be moved before AddToPickedQueue is called, because that call
 * already points the basket at the next place.
 */
#include "Tinyvale/Games/FarmThemeGames/_HarvestTimeGame/Scripts/CollectingGameHandler.h"

#include "RyxBase/Core/Scripts/MiniGameAudioHandler.h"
#include "Tinyvale/Games/FarmThemeGames/_HarvestTimeGame/Scripts/CollectingObject.h"
#include "Tinyvale/Games/FarmThemeGames/_HarvestTimeGame/Scripts/HarvestTimeContainer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tweens.h"

namespace HarvestTimeGame::Scripts {

namespace {
constexpr float kGrowSeconds = 0.5f;

// Forever: regrow the oldest picked crop, if any, then rest.
engine::Routine RegrowRoutine(engine::Ref<CollectingGameHandler> self) {
    while (self) {
        if (!self->reAddQueue().empty()) self->RemoveAndShowRegrow();
        co_await engine::WaitForSeconds{CollectingGameHandler::kRegrowInterval};
    }
}
} // namespace

void CollectingGameHandler::Start() {
    _miniGameAudioHandler = GetComponent<RyxBase::Core::Scripts::MiniGameAudioHandler>();
    _spareObjectQueues.clear();
    // Indexing alone creates the empty queue. The spare methods ignore an index that has none, so
    // collectibleGroups must be filled before Start runs.
    for (int i = 0; i < static_cast<int>(collectibleGroups.size()); ++i) _spareObjectQueues[i];
    StartCoroutine(RegrowRoutine(engine::Ref<CollectingGameHandler>(this)));
}

void CollectingGameHandler::Initialize() {
    engine::Ref<CollectingGameHandler> self(this);
    for (int q = 0; q < static_cast<int>(collectibleGroups.size()); ++q) {
        const CollectibleGroup& group = collectibleGroups[static_cast<size_t>(q)];
        for (const auto& spot : group.spawnTransforms) {
            if (!spot) continue;
            auto* crop = spot->GetComponent<CollectingObject>();
            if (!crop) continue;
            crop->Initialize(group.collectibleTemplate, q, collectiblesTag, [self] { if (self) self->PlayTapSound(); });
        }
    }
}

void CollectingGameHandler::PlaySound(const std::shared_ptr<engine::AudioClip>& clip) {
    if (clip && _miniGameAudioHandler) _miniGameAudioHandler->PlaySound(clip);
}

void CollectingGameHandler::PlayParticleEffect(engine::ParticleSystem* particle, engine::Transform* playTransform) {
    if (!particle || !playTransform) return;
    particle->transform()->SetPosition(playTransform->position());
    particle->Play();
}

void CollectingGameHandler::MoveTheObjectToContainer(engine::GameObject* objectToMove) {
    if (!objectToMove || !container || !container->storageParent) return;
    engine::Transform* t = objectToMove->transform();
    engine::Transform* slot = container->storageParent.get();
    t->SetPosition(slot->position());
    t->SetParent(slot, true);
    // A tapped copy arrives at scale 0 and grows to 1 relative to the drop point, so it also takes
    // on the farm's shrink factor.
    engine::DoScale(t, 1.f, kGrowSeconds).SetEase(engine::Ease::OutBack).SetTarget(t);
}

void CollectingGameHandler::AddToPickedQueue(engine::GameObject* objectToAdd) {
    if (!objectToAdd) return;
    int k = ++_currentDropIndex;
    // Copies that no longer exist must not count towards the capacity.
    std::erase_if(_pickedObjects, [](const engine::Ref<engine::GameObject>& g) { return !g; });
    // With four drop points the fifth crop lands where the first one lies, so the first has to
    // leave. Its tweens are stopped before it is destroyed, as they would still be moving it.
    if (!dropTransforms.empty() && _pickedObjects.size() >= dropTransforms.size()) {
        engine::Ref<engine::GameObject> oldest = _pickedObjects.front();
        _pickedObjects.pop_front();
        if (oldest) {
            engine::Tweens::Kill(oldest->transform());
            engine::Destroy(oldest.get());
        }
    }
    if (auto* collectible = objectToAdd->GetComponent<HarvestingCollectible>()) {
        // The running number puts later crops in front of earlier ones.
        collectible->SetSortingOrder(k);
        if (container) collectible->SetSortingLayer(container->sortingLayer);
    }
    // Sets the target for the next crop, not this one: after crop 1 it is point 1, after crop 4 it
    // is 4 % 4 = 0 again.
    if (container && !dropTransforms.empty())
        container->storageParent = dropTransforms[static_cast<size_t>(k) % dropTransforms.size()];
    _pickedObjects.emplace_back(objectToAdd);
    engine::Log::Info("HarvestTime: crop " + std::to_string(k) + " in the basket");
}

void CollectingGameHandler::AddToReGrowQueue(CollectingObject* reGrowObject) {
    if (reGrowObject) _reAddQueue.emplace_back(reGrowObject);
}

// Serves one crop per call, in picking order. Entries whose crop is gone are dropped first and do
// not use up the turn.
void CollectingGameHandler::RemoveAndShowRegrow() {
    while (!_reAddQueue.empty() && !_reAddQueue.front()) _reAddQueue.pop_front();
    if (_reAddQueue.empty()) return;
    engine::Ref<CollectingObject> crop = _reAddQueue.front();
    _reAddQueue.pop_front();
    engine::Transform* t = crop->transform();
    // A crop picked just before this turn may still be shrinking: the growth takes over.
    engine::Tweens::Kill(t);
    engine::DoScale(t, crop->InitialScale, kGrowSeconds).SetEase(engine::Ease::OutBack).SetTarget(t);
    crop->MarkRegrown();
    PlaySound(onGrowSound);
    PlayOnSpawnParticleEffect(t);
    engine::Log::Info("HarvestTime: " + crop->gameObject()->name + " grows back");
}

void CollectingGameHandler::AddToSpareQueue(int index, engine::GameObject* objectToAdd) {
    if (!objectToAdd) return;
    auto it = _spareObjectQueues.find(index);
    if (it != _spareObjectQueues.end()) it->second.emplace_back(objectToAdd);
}

// Returns the oldest spare that still exists and takes it out of the queue; on null, MakeCopy
// instantiates a new copy instead.
engine::GameObject* CollectingGameHandler::GetObjectFromSpareQueue(int index) {
    auto it = _spareObjectQueues.find(index);
    if (it == _spareObjectQueues.end()) return nullptr;
    auto& queue = it->second;
    while (!queue.empty()) {
        engine::Ref<engine::GameObject> spare = queue.front();
        queue.pop_front();
        if (spare) return spare.get();
    }
    return nullptr;
}

void CollectingGameHandler::OnCorrectHandled(engine::GameObject* createdObject) {
    PlaySound(onCorrectDropSound);
    if (createdObject) PlayOnContainerDroppedParticle(createdObject->transform());
}

} // namespace HarvestTimeGame::Scripts
