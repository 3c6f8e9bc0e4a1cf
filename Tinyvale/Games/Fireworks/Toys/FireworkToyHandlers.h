#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/EventSystem.h"
#include "utils/GameUtils/SingletonBehaviour.h"

namespace engine {
class AudioClip;
class Camera;
class Collider2D;
class GameObject;
class ParticleSystem;
class Sprite;
class SpriteRenderer;
class Transform;
class WaypointPath;
} // namespace engine
class ParticleColorHandler;

// Rocket fireworks: rockets fly fixed paths; a tapped one bursts and flies its path again, new-looking.
class RocketGameHandler : public NUX::GameUtils::SingletonBehaviour<RocketGameHandler> {
public:
    // Template data. The explosion removes itself once its particles are gone.
    std::string _explosionEffect;
    std::shared_ptr<engine::AudioClip> _rocketEffect;
    std::vector<std::shared_ptr<engine::Sprite>> _rocketSprites;
    std::vector<engine::Color> _explosionColors;

    void Start() override;
    std::shared_ptr<engine::Sprite> GetRandomRocketSprite() const;
    void GenerateExplosionEffect(engine::Vec2 effectPos);
    engine::Transform* effects() const { return _effectParentTransform.get(); }
    int explosions() const { return _explosions; }

private:
    engine::Color NextColor();
    engine::Ref<engine::Transform> _effectParentTransform;
    int _currentColorIndex = -1;
    int _explosions = 0;
};

class RocketHandler : public engine::Component, public engine::ui::IPointerDownHandler {
public:
    void Awake() override;
    void Start() override;
    void OnPointerDown(engine::ui::PointerEventData& eventData) override;

private:
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    engine::Ref<engine::WaypointPath> _tweenPath;
};

// Surprise box: a click sets off a firework while the camera pulls back and rises.
class SurpriseBoxClickHandler : public engine::Component, public engine::ui::IPointerClickHandler {
public:
    void OnPointerClick(engine::ui::PointerEventData& eventData) override;
};

class SurpriseFireworkHandler : public NUX::GameUtils::SingletonBehaviour<SurpriseFireworkHandler> {
public:
    static constexpr float TRANSITION_DURATION = 2.0f;
    static constexpr float kOrthographicSize = 40;
    static constexpr float kCameraY = 30;

    // Template data: fireworks placed inactive; the first is the one set off.
    std::vector<engine::Ref<engine::GameObject>> _fireworkTemplate;
    // Heard as the firework goes up; none when empty.
    std::shared_ptr<engine::AudioClip> _launchSound;

    void Awake() override;
    void Explode();

private:
    engine::Routine Explosion();
    engine::Ref<engine::Camera> _camera;
};

// Star trail: a sparkle follows the finger; a glowing star waits somewhere, and touching it bursts it and
// gives the trail its colour; a new one shows up a second later.
class StarTrailHandler : public NUX::GameUtils::SingletonBehaviour<StarTrailHandler> {
public:
    void Awake() override;
    void Start() override;
    void Update() override;
    // Keeps the trail's own alpha.
    void ChangeColor(engine::Color color);

private:
    engine::Ref<ParticleColorHandler> _particleColorHandler;
    engine::Vec3 _currentMousePosition{};
};

class TrailCollectableHandler : public NUX::GameUtils::SingletonBehaviour<TrailCollectableHandler>,
                                public engine::ui::IPointerEnterHandler {
public:
    // Template data.
    engine::Ref<engine::ParticleSystem> _fireworkEffect;
    std::vector<engine::Color> _collectableColors;

    void Awake() override;
    void Start() override;
    void OnPointerEnter(engine::ui::PointerEventData& eventData) override;

    engine::Color currentColor() const { return _currentColor; }
    int collected() const { return _collected; }
    bool waiting() const;

private:
    engine::Routine Appear();

    engine::Ref<ParticleColorHandler> _collectableParticleColorHandler;
    engine::Ref<ParticleColorHandler> _fireworkParticleColorHandler;
    engine::Ref<engine::ParticleSystem> _collectableParticleSystem;
    engine::Ref<engine::Collider2D> _collider2D;
    float _screenWidth = 0, _screenHeight = 0;
    engine::Color _currentColor = engine::Color::White();
    int _collected = 0;
};
