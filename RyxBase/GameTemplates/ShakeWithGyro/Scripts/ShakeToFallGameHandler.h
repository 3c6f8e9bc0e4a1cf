#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "RyxBase/GameTemplates/ShakeWithGyro/Scripts/GyroShakeGameHandler.h"
#include "RyxBase/GameTemplates/ShakeWithGyro/Scripts/ShakeToFallObject.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"

namespace engine {
class ParticleSystem;
class Transform;
} // namespace engine
namespace RyxBase::Core::Scripts {
class MiniGameAudioHandler;
}

namespace RyxBase::GameTemplates::ShakeWithGyro::Scripts {

// One group of hanging items: its item template, the object shaken when one of them falls, its spots.
struct SpawnableGroup {
    std::string spawnableTemplate;
    engine::Ref<engine::Transform> spawnableGroupParent;
    std::vector<engine::Ref<engine::Transform>> spawnPositions;
};

// Items hang at the groups' spots and fall at a shake or a tap; each emptied spot grows a new item
// from the group's pool, and every few falls the collector character slides in under the last one to
// eat what lies there. Collected items go back to their pool.
class ShakeToFallGameHandler : public GyroShakeGameHandler {
public:
    using AudioClipPtr = std::shared_ptr<engine::AudioClip>;
    static constexpr int MaxCount = 25;
    static constexpr int kFallsPerVisit = 5;
    static constexpr float kAwayX = 18;

    // Template data.
    std::vector<SpawnableGroup> spawnableGroups;
    float nextSpawnDelay = 1;
    engine::Ref<ShakeToFallObjectCollector> character;
    float characterActionInterval = 5;
    float slideTime = 0.5f;
    AudioClipPtr onTapSound, onGrowSound, onSlideSound, onPickupSound;
    engine::Ref<engine::ParticleSystem> onSpawnParticleEffect, onObjectPickupParticleEffect;
    engine::BindableEvent<> onTapEvent;

    void Start() override;

    void FallDown();
    void OnPickupAction();
    void PlayOnSpawnParticleEffect(engine::Transform* at);
    void PlayOnObjectPickupParticle(engine::Transform* at);
    void PlayParticleEffect(engine::ParticleSystem* particle, engine::Transform* playTransform);

    // For the template's contact pass and for tests.
    const std::vector<engine::Ref<ShakeToFallObject>>& queue(int group) const;
    int spotCount(int group) const;
    int fallsCounted() const { return _currentTime; }
    bool isCharacterInAction() const { return _isCharacterInAction; }
    bool acceptsFalls() const { return _toFall; }

private:
    void GenerateTheObjects();
    void StartFallingAndReStock(int workingQueueIndex, int spawnPositionIndex);
    void ShakeTheObject(engine::Transform* objectToShake);
    ShakeToFallObject* GetTheNextItem(int currentQueueIndex);
    void Refill(int group, int spot, ShakeToFallObject* item, float growDelay);
    void ReAddTheObject(ShakeToFallObject* obj);
    void GetTheTappedItem(ShakeToFallObject* fallingObject);
    void GetCharacterInAction();
    void MoveCharacterOutOfAction();
    void PlaySound(const AudioClipPtr& clip);
    engine::Routine CharacterRoutine();

    std::vector<engine::Ref<engine::Transform>> _nextInLineQueue;
    // Entries 0 .. spots-1 hang at those spots (null while a spot waits for an item to come back);
    // the entries after them wait, inactive.
    std::map<int, std::vector<engine::Ref<ShakeToFallObject>>> _spawnedObjQueues;
    int _currentTime = 0;
    bool _isCharacterInAction = false;
    engine::Ref<RyxBase::Core::Scripts::MiniGameAudioHandler> _miniGameAudioHandler;
    int _currentIndex = 0, _queueIndex = 0;
    bool _toFall = false;
    engine::Ref<engine::Transform> _cachedSpawnPosTransform;
};

} // namespace RyxBase::GameTemplates::ShakeWithGyro::Scripts
