#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/EventSystem.h"
#include "utils/GameUtils/SingletonBehaviour.h"

namespace engine {
class Animator;
class Camera;
class Transform;
} // namespace engine
namespace RyxBase::Core::Scripts {
class MiniGameAudioHandler;
}
namespace RyxBase::Core::Hand_Tutorial::Scripts {
class HandTutorialHandler;
}

namespace RyxBase::GameTemplates::TapToGather::Scripts {

class TapToGatherGameHandler;

// A creature that keeps crossing the screen sideways and, when sent, turns to a piece of food, swims
// to it and takes it. While it fetches it is not handed back to the pool, even out of view, so no
// food is ever left behind.
class TapToGatherMovingObject : public engine::Component {
public:
    static constexpr const char* _idleHash = "Anim_01";
    static constexpr const char* _pickupHash = "Anim_02";
    static constexpr float kSpeed = 5; // world units per second

    void Initialize();
    engine::Routine MovingRoutine(float side);
    engine::Routine PickUpTheCollectible(engine::Transform* collectibleTransform);
    void PlayPickUpAnim();
    bool isFetching() const { return _fetching; }
    float currentSide() const { return _currentSide; }
    engine::Vec3 movingDirection() const { return _currentMovingDirection; }

private:
    void Reset();
    void PlayIdleAnim();
    void UpdateCurrentMovingDirection();
    bool OutOfView() const;

    engine::Vec3 _currentMovingDirection{1, 0, 0};
    float _currentSide = 0;
    engine::Ref<engine::Animator> _anim;
    engine::Ref<engine::Camera> _camera;
    engine::Vec3 _initScale{1, 1, 1};
    engine::Vec3 _initialRotation{};
    bool _fetching = false;
};

// A piece of food: eaten, it plays the eating sound and goes.
class TapToGatherCollectible : public engine::Component {
public:
    void OnCollectedDestroy();
};

// Creatures cross the screen, one every second from a random side; a tap drops food at the finger and
// the nearest free creature fetches it. Fifty creatures are made once and reused.
class TapToGatherGameHandler : public NUX::GameUtils::SingletonBehaviour<TapToGatherGameHandler>, public engine::ui::IPointerClickHandler {
public:
    using AudioClipPtr = std::shared_ptr<engine::AudioClip>;
    static constexpr int kPoolSize = 50;

    // Template data.
    std::vector<std::string> collectibleTemplates;
    std::vector<std::string> movingObjects;
    float intervalBetweenClicks = 0.5f;
    engine::Ref<RyxBase::Core::Hand_Tutorial::Scripts::HandTutorialHandler> tutorial;
    AudioClipPtr swimSound, eatSound, tapSound, bgSound;

    void Start() override;
    void OnPointerClick(engine::ui::PointerEventData& e) override;
    // The tap at a world point (z is ignored).
    void TapAt(engine::Vec3 world);
    void EatingSound();
    void UpdateTheLists(TapToGatherMovingObject* obj);
    engine::Routine GenerateMovingObjectsRoutine();

    // A spawn height: uniform in [1 - heightBound, heightBound - 1], truncated toward zero.
    static int DrawSpawnHeight(float heightBound);

    const std::vector<engine::Ref<TapToGatherMovingObject>>& visible() const { return _visibleMovingObjects; }
    size_t pooled() const { return _objectsPool.size(); }
    float safeHalfWidth() const { return _safeHalfWidth; }
    float safeHalfHeight() const { return _safeHalfHeight; }
    bool IsSafeAreaCoversTheScreen() const;

private:
    void Initialize();
    engine::Routine PickUpPlacementRoutine();
    TapToGatherMovingObject* GetClosedObject(engine::Transform* pickupTransform);
    TapToGatherMovingObject* GetMovingObjectFromList();
    void PlaySound(const AudioClipPtr& clip);

    float _widthBound = 0, _heightBound = 0;
    engine::Ref<engine::Camera> _camera;
    engine::Ref<TapToGatherMovingObject> _obj;
    std::vector<engine::Ref<TapToGatherMovingObject>> _visibleMovingObjects;
    std::deque<engine::Ref<TapToGatherMovingObject>> _objectsPool;
    bool _isInClickedState = false;
    float _safeHalfWidth = 0, _safeHalfHeight = 0, _halfHeight = 0;
    engine::Ref<RyxBase::Core::Scripts::MiniGameAudioHandler> _miniGameAudio;
};

} // namespace RyxBase::GameTemplates::TapToGather::Scripts
