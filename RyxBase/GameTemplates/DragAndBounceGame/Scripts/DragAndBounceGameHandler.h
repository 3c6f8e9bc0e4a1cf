#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/routine/Routine.h"
#include "utils/GameUtils/SingletonBehaviour.h"

namespace engine {
class Animator;
class Rigidbody2D;
class Transform;
} // namespace engine
namespace RyxBase::Core::Scripts {
class MiniGameAudioHandler;
}

namespace RyxBase::GameTemplates::DragAndBounceGame::Scripts {

// Places round characters about the screen inside bouncy walls and plays their animations and sounds:
// a move at a tap, a hit at a hard bump, an idle expression now and then.
class DragAndBounceGameHandler : public NUX::GameUtils::SingletonBehaviour<DragAndBounceGameHandler> {
public:
    using AudioClipPtr = std::shared_ptr<engine::AudioClip>;

    // Template data. Animations are named by their clips (the characters' animator states).
    std::vector<std::string> spawnableObjects;
    std::vector<std::string> hitAnimations, expressionAnimations, moveAnimations;
    engine::BindableEvent<> onTapEvent, onHitEvent;
    std::vector<engine::Ref<engine::Transform>> spawnPositions;
    std::shared_ptr<engine::PhysicsMaterial2D> physicMaterial;
    std::vector<AudioClipPtr> hitSoundClips, tapSoundClips;
    int minimumToSpawn = 5;
    int ratioMultiplier = 2;

    void Start() override;
    void StartGame();
    void PlayMovingAnimation(engine::Transform* targetObject);
    void PlayHitAnimation(engine::Transform* targetObject);
    void PlayRandomExpressionAnimation(engine::Transform* targetObject);

    // minimum + width / height * ratio, in single precision, to the nearest whole number (halves to even).
    static int CharacterCount(float width, float height, int minimum, int ratio);
    // What is placed: as many as asked, but never more than there are templates or positions.
    static int PlacedCount(int count, int templates, int positions) { return std::max(0, std::min({count, templates, positions})); }
    const std::vector<engine::Ref<engine::Transform>>& placed() const { return _placed; }

    static bool IsPlayingTheAnimationInGroup(const std::vector<std::string>& group, const engine::Animator* animator);
    template <class T> static void ShuffleArray(std::vector<T>& array);

private:
    void PlayFrom(engine::Transform* target, const std::vector<std::string>& group, const std::vector<AudioClipPtr>& sounds);
    void SetScreenBoundariesMaterial();

    engine::Ref<RyxBase::Core::Scripts::MiniGameAudioHandler> _audioHandler;
    std::vector<engine::Ref<engine::Transform>> _placed;
};

// One character: taps and hard hits go to the game handler; its idle routine plays an expression every
// few seconds.
class DragAndBounce_Object : public engine::Component {
public:
    static constexpr float kHitSpeed = 10; // world units per second

    void Start() override;
    void FixedUpdate() override;
    void OnTap();
    void OnHit();
    engine::Vec2 velocityBeforeImpact() const { return _velocityBeforeImpact; }
    void SetVelocityBeforeImpact(engine::Vec2 v) { _velocityBeforeImpact = v; }

private:
    engine::Routine IdleRoutine();
    engine::Ref<DragAndBounceGameHandler> _gameHandler;
    engine::Ref<engine::Rigidbody2D> _rb;
    engine::Vec2 _velocityBeforeImpact{};
};

} // namespace RyxBase::GameTemplates::DragAndBounceGame::Scripts
