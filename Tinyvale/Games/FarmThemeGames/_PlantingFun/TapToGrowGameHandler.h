#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
class GameObject;
class SortingGroup;
class Transform;
} // namespace engine
namespace RyxBase::Core::Scripts {
class MiniGameAudioHandler;
}
namespace RyxBase::Core::Hand_Tutorial::Scripts {
class HandTutorialHandler;
}
namespace RyxBase::GameUtils::Scripts::Basic {
class ParticleEffectOnShow;
}

namespace PlantingFun {

// One plant of the pool: it grows as it shows.
class TapToGrowObject : public engine::Component {
public:
    engine::Ref<engine::SortingGroup> sortingGroup;

    void OnEnable() override;
    void SetTheIndex(int indexToSet) { _index = indexToSet; }
    int GetTheIndex() const { return _index; }
    void SetTheSortingGroup(int sortingIndex);

    std::unique_ptr<engine::Component> NewInstance() const override { return std::make_unique<TapToGrowObject>(); }

private:
    int _index = 0;
};

// A template of the pool and the growing sound it uses.
struct SpawnableObject {
    std::string spawnableTemplate;
    int index = 0;
};

// The planting toy: a tap on the soil grows a plant there for a few seconds, with a pause between taps
// and a soft refusal off the soil or too near a plant still showing.
class TapToGrowGameHandler : public engine::Component {
public:
    static constexpr int MaxCount = 50;
    static constexpr float kShowSeconds = 5;

    // Template data.
    engine::Ref<engine::GameObject> plantingZone;
    float tapDetectionRadius = 2;
    std::shared_ptr<engine::AudioClip> wrongTapSound;
    std::vector<std::shared_ptr<engine::AudioClip>> growingPlantsSounds;
    std::vector<SpawnableObject> spawnableObjects;
    float delayBetweenTap = 2;

    void Start() override;

    void PlaceThePlant();
    // The same, at a world point (the tap's).
    void PlaceThePlantAt(engine::Vec3 world);
    bool IsTappedInDropZone(engine::Vec3 tapPosition) const;
    void ScalePlantingZone();
    void GenerateSpawnableObjects();
    float GetSafeAreaWidth() const;
    void PlaySound(const std::shared_ptr<engine::AudioClip>& clip);

    bool canTap() const { return _canTap; }
    const std::deque<engine::Ref<TapToGrowObject>>& pool() const { return _spawnableObjects; }
    // 500 less the whole part of y x 10, so lower plants are drawn in front.
    static int SortingOrderAt(float y);

private:
    std::deque<engine::Ref<TapToGrowObject>> _spawnableObjects;
    engine::Ref<engine::Transform> _plantsParent;
    engine::Ref<engine::Camera> _camera;
    engine::Ref<RyxBase::Core::Scripts::MiniGameAudioHandler> _miniGameAudioHandler;
    engine::Ref<RyxBase::GameUtils::Scripts::Basic::ParticleEffectOnShow> _particleEffectOnShow;
    engine::Ref<RyxBase::Core::Hand_Tutorial::Scripts::HandTutorialHandler> _tutorial;
    bool _canTap = false;
    int planted_ = 0;
};

} // namespace PlantingFun
