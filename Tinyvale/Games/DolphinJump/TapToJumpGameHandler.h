#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/EventSystem.h"
#include "utils/GameUtils/SingletonBehaviour.h"

namespace RyxBase::Core::Scripts {
class MiniGameAudioHandler;
}
namespace PopToFill::Scripts {
class WaterManager;
}
namespace engine {
class AudioClip;
class Camera;
class ParticleSystem;
class Transform;
} // namespace engine

namespace DolphinJump {

class TapToJumpObject;

// The full-screen tap area: passes a tap's world point on at most once a second.
class TapToJumpRegion : public engine::Component, public engine::ui::IPointerClickHandler {
public:
    std::function<void(engine::Vec2)> OnTapAction;
    void OnPointerClick(engine::ui::PointerEventData& e) override;
    // The same from a world point (the click handler converts the screen point first).
    void Tap(engine::Vec2 world);
    bool canTap() const { return _canTap; }

private:
    engine::Routine ToggleTap();
    bool _canTap = true;
};

class TapToJumpGameHandler : public NUX::GameUtils::SingletonBehaviour<TapToJumpGameHandler> {
public:
    static constexpr int kPoolSize = 10;

    // Template data.
    std::string water;
    float tapDetectionRadius = 20;
    float spawnInterval = 3;
    engine::Ref<TapToJumpRegion> tapRegion;
    std::vector<std::string> spawnableObjects;
    engine::Ref<engine::ParticleSystem> particle;
    engine::BindableEvent<> onJumpStartEvent, onJumpEndEvent;
    std::vector<std::shared_ptr<engine::AudioClip>> jumpStartClips, jumpEndClips;

    void Start() override;
    void HandleTap(engine::Vec2 tapPosition);
    TapToJumpObject* CheckForOnTapPositionObject(engine::Vec2 tap);
    TapToJumpObject* CheckForSurroundingObjects(engine::Vec2 tap);
    void ReAddToQueue(TapToJumpObject* swimmer);
    void PlayJumpSounds(const std::vector<std::shared_ptr<engine::AudioClip>>& clips);
    void PlayParticleEffect(engine::Transform* at);

    // The swimmer whose leap raised the jump events last (for what the template binds to them).
    engine::Ref<TapToJumpObject> lastJumper;

    int pooled() const { return static_cast<int>(_spawnedObjects.size()); }
    PopToFill::Scripts::WaterManager* currentLiquid() const { return _currentLiquid.get(); }
    // Spawns one swimmer now; false (and nothing spawned) when the pool is empty.
    bool SpawnOne();

private:
    void InitializeGame();
    void CreateWater();
    void GenerateObjects();
    engine::Routine SpawnRoutine();

    engine::Ref<engine::Camera> _camera;
    float _rightBound = 0, _topBound = 0, _xWidth = 0;
    std::deque<engine::Ref<TapToJumpObject>> _spawnedObjects;
    engine::Ref<PopToFill::Scripts::WaterManager> _currentLiquid;
    engine::Ref<RyxBase::Core::Scripts::MiniGameAudioHandler> _miniGameAudio;
    bool _isTutorialShown = false;
};

} // namespace DolphinJump
