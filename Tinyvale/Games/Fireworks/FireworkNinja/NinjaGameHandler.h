#pragma once
#include <memory>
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
class ParticleSystem;
class Rigidbody2D;
} // namespace engine
class ParticleColorHandler;

namespace Tinyvale::Fireworks::FireworkNinja {

// Fireworks thrown up from below on random arcs; a finger that touches one makes it burst, and the
// finger's sparkles take the colour of the last burst. Starts by itself.
class NinjaGameHandler : public NUX::GameUtils::SingletonBehaviour<NinjaGameHandler> {
public:
    // Template data.
    std::shared_ptr<engine::AudioClip> _fireworkAudioClip;
    std::vector<engine::Color> _fireworkColors;

    void Start() override;
    engine::Vec3 GetRandomPos();
    engine::Color GetRandomFireworkColor();
    void PlayFireworkSound();
    int bursts() const { return _bursts; }
    void CountBurst();

private:
    int _currentColorIndex = -1;
    float _screenWidth = 0;
    int _bursts = 0;
};

// One rocket: flies (dynamic body, collider on), bursts where a finger meets it (static, collider off)
// and flies again after a pause; one that falls back unhit is thrown again at once.
class NinjaFireworkHandler : public NUX::GameUtils::SingletonBehaviour<NinjaFireworkHandler>,
                             public engine::ui::IPointerEnterHandler {
public:
    static constexpr float kResetY = -7;

    // Template data.
    engine::Ref<engine::ParticleSystem> _fireworkEffect;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnPointerEnter(engine::ui::PointerEventData& eventData) override;

    engine::Color currentColor() const { return _currentColor; }
    int resets() const { return _resets; }
    bool flying() const;

private:
    engine::Routine FirstFrame();
    engine::Routine Burst();
    void Reset();

    engine::Ref<ParticleColorHandler> _collectableParticleColorHandler;
    engine::Ref<engine::ParticleSystem> _collectableParticleSystem;
    engine::Ref<engine::Rigidbody2D> _rigidbody2D;
    engine::Ref<engine::Collider2D> _collider2D;
    engine::Color _currentColor = engine::Color::White();
    // Armed once the rocket has risen above the reset line, so one fall resets it once.
    bool _fallArmed = false;
    int _resets = 0;
};

// The finger's sparkle: follows a held pointer, starting afresh where each press lands.
class NinjaSwipeHandler : public NUX::GameUtils::SingletonBehaviour<NinjaSwipeHandler> {
public:
    void Awake() override;
    void Start() override;
    void Update() override;
    // Keeps the effect's own alpha.
    void ChangeColor(engine::Color color);

private:
    engine::Ref<ParticleColorHandler> _particleColorHandler;
    engine::Ref<engine::ParticleSystem> _particleSystem;
    engine::Vec3 _currentMousePosition{};
};

} // namespace Tinyvale::Fireworks::FireworkNinja
