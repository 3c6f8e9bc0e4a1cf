#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
class ParticleSystem;
class TrailRenderer;
} // namespace engine

namespace Tinyvale::Games::Common {

// One stroke of a trail-drawing game: its line's colour, the sparkles at its head (child 0, whose child
// 0 is the system counted) and a hum as loud as there are live sparkles, silent while the sounds switch
// is off. Once the game's finger is up and the sparkles have died, only the line stays.
class DrawnTrail : public engine::Component {
public:
    void SetColor(engine::Color color);
    engine::Color GetColor() const { return _trailColor; }
    // Drops the recorded points, so a copy placed away from the stroke does not draw a line to it.
    void Clear();

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

protected:
    // Whether the game's drawing finger is down now.
    virtual bool StrokeHeld() const = 0;

    engine::Ref<engine::GameObject> _particleChild;
    engine::Ref<engine::ParticleSystem> _particleSystemForSound;
    engine::Ref<engine::TrailRenderer> _trailRenderer;
    engine::Ref<engine::AudioSource> _audioSource;
    engine::Color _trailColor = engine::Color::White();
    bool _hasAudioSource = false;
    bool _hasStarted = false;
};

} // namespace Tinyvale::Games::Common
