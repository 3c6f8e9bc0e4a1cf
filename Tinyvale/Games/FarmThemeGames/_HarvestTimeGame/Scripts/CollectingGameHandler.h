#pragma once
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "utils/GameUtils/SingletonBehaviour.h"

class CollectingObject;
namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
} // namespace engine
namespace RyxBase::Core::Scripts {
class MiniGameAudioHandler;
}

namespace HarvestTimeGame::Scripts {

class HarvestTimeContainer;

// One crop kind: its crops on their plants and the template of the copy that travels to the basket.
struct CollectibleGroup {
    std::vector<engine::Ref<engine::Transform>> spawnTransforms;
    std::string collectibleTemplate;
};

// The harvest: picked crops go to the basket's drop points in turn (the oldest copy leaves a full
// basket) and regrow on their plants one every two seconds, in the order they were picked.
class CollectingGameHandler : public NUX::GameUtils::SingletonBehaviour<CollectingGameHandler> {
public:
    static constexpr float kRegrowInterval = 2;

    // Template data.
    float reSpawnDelay = 3; // kept for the template; the regrowth interval is kRegrowInterval
    std::string collectiblesTag;
    std::vector<engine::Ref<engine::Transform>> dropTransforms;
    engine::Ref<HarvestTimeContainer> container;
    engine::Ref<engine::ParticleSystem> onSpawnParticleEffect;
    engine::Ref<engine::ParticleSystem> onContainerReachedParticleEffect;
    std::shared_ptr<engine::AudioClip> onTapSound, onGrowSound, onCorrectDropSound, onIncorrectDropSound;
    std::vector<CollectibleGroup> collectibleGroups;

    void Start() override;
    void Initialize();

    void PlaySound(const std::shared_ptr<engine::AudioClip>& clip);
    void PlayTapSound() { PlaySound(onTapSound); }
    void PlayParticleEffect(engine::ParticleSystem* particle, engine::Transform* playTransform);
    void PlayOnSpawnParticleEffect(engine::Transform* positionTransform) { PlayParticleEffect(onSpawnParticleEffect.get(), positionTransform); }
    void PlayOnContainerDroppedParticle(engine::Transform* positionTransform) { PlayParticleEffect(onContainerReachedParticleEffect.get(), positionTransform); }

    void MoveTheObjectToContainer(engine::GameObject* objectToMove);
    void AddToPickedQueue(engine::GameObject* objectToAdd);
    void AddToReGrowQueue(CollectingObject* reGrowObject);
    void RemoveAndShowRegrow();
    void AddToSpareQueue(int index, engine::GameObject* objectToAdd);
    engine::GameObject* GetObjectFromSpareQueue(int index);
    void OnCorrectHandled(engine::GameObject* createdObject);
    void OnIncorrectHandled() { PlaySound(onIncorrectDropSound); }

    int currentDropIndex() const { return _currentDropIndex; }
    const std::deque<engine::Ref<engine::GameObject>>& pickedObjects() const { return _pickedObjects; }
    const std::deque<engine::Ref<CollectingObject>>& reAddQueue() const { return _reAddQueue; }

private:
    int _currentDropIndex = 0;
    engine::Ref<RyxBase::Core::Scripts::MiniGameAudioHandler> _miniGameAudioHandler;
    std::map<int, std::deque<engine::Ref<engine::GameObject>>> _spareObjectQueues;
    std::deque<engine::Ref<engine::GameObject>> _pickedObjects;
    std::deque<engine::Ref<CollectingObject>> _reAddQueue;
};

} // namespace HarvestTimeGame::Scripts
