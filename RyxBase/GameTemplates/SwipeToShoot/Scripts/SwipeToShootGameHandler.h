#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
} // namespace engine
namespace RyxBase::Core::Scripts {
class MiniGameAudioHandler;
}
namespace RyxBase::GameUtils::Scripts::Basic {
class ParticleEffectsHelper;
}

namespace RyxBase::GameTemplates::SwipeToShoot::Scripts {

// Recognises a swipe anywhere on its object: a press, a drag, and a release more than 50 pixels from
// the press. A press starts the swipe afresh at its own point, so a plain tap after a swipe is no swipe.
class SwipeInAnyDirection : public engine::Component,
                            public engine::ui::IPointerDownHandler,
                            public engine::ui::IDragHandler,
                            public engine::ui::IPointerUpHandler {
public:
    static constexpr float MinSwipeDistance = 50; // screen pixels

    engine::Ref<engine::GameObject> swipeTrail;
    engine::BindableEvent<> onSwipedInAnyDirectionEvent;

    void Awake() override;
    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnPointerUp(engine::ui::PointerEventData& e) override;
    // The same by screen pixels, for callers without a pointer.
    void PressAt(engine::Vec2 screen);
    void DragTo(engine::Vec2 screen);
    void Release();

    engine::Vec2 StartTouchPosition{}, EndTouchPosition{};
    engine::Vec2 SwipeDirection{};

protected:
    engine::Ref<engine::Camera> Camera;

private:
    void CheckSwipeDirection();
    void MoveTrail(engine::Vec2 screen);
    bool _isSwiping = false;
};

// Each accepted swipe launches the next character of a ring of fifty from where the swipe began,
// along it; characters that hit a target burst into confetti with a sound.
class SwipeToShootGameHandler : public SwipeInAnyDirection {
public:
    using AudioClipPtr = std::shared_ptr<engine::AudioClip>;

    // Template data.
    std::vector<std::string> spawnableTemplates;
    std::vector<std::string> expressionAnimations;
    std::vector<AudioClipPtr> moveSounds;
    int maxSpawnableObjects = 50;
    float minimumMoveSpeed = 6, maximumMoveSpeed = 10;
    AudioClipPtr targetHitSound;

    void Start() override;
    void SpawnTheObject();
    void ChooseAndPlayRandomFallClip();
    const std::deque<engine::Ref<engine::GameObject>>& ring() const { return _spawnedObjects; }

private:
    void GenerateSpawnableObjects();
    void MoveTheObject(engine::GameObject* character, engine::Vec2 direction);
    std::string GetRandomExpressionAnim() const;
    engine::Routine AddObjectBackToQueueWhenOutOfBounds(engine::GameObject* character);

    engine::Ref<RyxBase::Core::Scripts::MiniGameAudioHandler> _gameAudio;
    engine::Ref<RyxBase::GameUtils::Scripts::Basic::ParticleEffectsHelper> _particleEffectsHelper;
    int _previousIndex = 0;
    std::deque<engine::Ref<engine::GameObject>> _spawnedObjects;
};

// A flung character: its eyes look the way it flies and play an expression.
class SwipeToShoot_Object : public engine::Component {
public:
    engine::Ref<engine::Transform> eyesTransform;
    engine::BindableEvent<> onCollisionEvent;

    void SetRotations();
    void ResetEyesRotation();
    void SetExpressionAnimation(const std::string& animationName);
    void OnContact();
};

} // namespace RyxBase::GameTemplates::SwipeToShoot::Scripts
