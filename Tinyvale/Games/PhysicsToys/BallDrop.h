#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "engine/routine/Routine.h"

namespace engine {
class AudioSource;
class GameObject;
class Sprite;
class Transform;
} // namespace engine

// A dropped ball: a hard landing on a slope plays its drop sound, louder the harder it lands.
class BallHandler : public engine::Component, public engine::ICollisionHandler2D {
public:
    static constexpr float MIN_FORCE_MAGNITUDE = 10.f;
    static constexpr float TOP_MAGNITUDE = 25.f;
    static constexpr const char* kSlopeTag = "Slop";

    // The volume a landing at `speed` plays at; 0 when it is too soft to sound.
    static float VolumeFor(float speed);

    void Start() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    engine::AudioSource* audioSource() const { return _ballDropAudioSource.get(); }

private:
    engine::Ref<engine::AudioSource> _ballDropAudioSource;
};

// Drops fifteen balls in, one a second, above the left half of the screen.
class BallGenerator : public engine::Component {
public:
    // Template data.
    int _ballCount = 15;
    std::string _ballTemplate;
    std::vector<std::shared_ptr<engine::Sprite>> _ballSprites;
    static constexpr float _waitForSeconds = 1.f;

    void Start() override;
    engine::GameObject* GenerateBall();
    std::shared_ptr<engine::Sprite> GetBallSprite();
    static void AddObjectComponents(engine::GameObject& ball);
    engine::Transform* ballParent() const { return _ballParent.get(); }

private:
    engine::Routine GenerateBalls();

    engine::Ref<engine::Transform> _ballParent;
    float _screenWidth = 0, _screenHeight = 0;
    int _spriteIndex = -1;
};
