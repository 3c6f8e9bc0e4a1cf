#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
class ParticleSystem;
class TrailRenderer;
} // namespace engine

namespace Tinyvale::GlowColoring {

// One stroke's glowing line: its colour, the sparkles at its head, and a hum whose loudness follows the
// sparkles. Once the finger is up and the sparkles have died, only the line stays.
class TrailHandler : public engine::Component {
public:
    void SetColor(engine::Color color);
    void SetRainbowColor();
    engine::Color GetColor() const { return _trailColor; }
    // Drops the recorded points, so a copy placed away from the stroke does not draw a line to it.
    void Clear();

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::GameObject> _particleChild;
    engine::Ref<engine::ParticleSystem> _particleSystemForSound;
    engine::Ref<engine::TrailRenderer> _trailRenderer;
    engine::Ref<engine::AudioSource> _audioSource;
    engine::Color _trailColor = engine::Color::White();
    bool _hasAudioSource = false;
    bool _hasStarted = false;
};

} // namespace Tinyvale::GlowColoring
