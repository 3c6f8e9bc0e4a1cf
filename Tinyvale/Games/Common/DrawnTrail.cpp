/*
 * Runs one stroke's line, sparkles and hum until the sparkles die out. Awake looks up the pieces
 * the later calls rely on, Start whitens the sparkles and sets the hum going, and LateUpdate tunes
 * the volume each frame and in the end removes everything but the line.
 */
#include "Tinyvale/Games/Common/DrawnTrail.h"

#include <algorithm>

#include "core/PrefsHandler.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace Tinyvale::Games::Common {

void DrawnTrail::Awake() {
    _trailRenderer = GetComponent<engine::TrailRenderer>();
    _audioSource = GetComponent<engine::AudioSource>();
    _hasAudioSource = static_cast<bool>(_audioSource);
    if (transform()->childCount() > 0) {
        auto* child = transform()->GetChild(0);
        _particleChild = child->gameObject();
        if (child->childCount() > 0) _particleSystemForSound = child->GetChild(0)->GetComponent<engine::ParticleSystem>();
    }
}

void DrawnTrail::Start() {
    // The sparkles stay white whatever the line's colour.
    if (auto* child = _particleChild.get())
        for (auto* ps : child->GetComponentsInChildren<engine::ParticleSystem>(true)) ps->main.startColor = engine::Color::White();
    if (auto* source = _audioSource.get())
        if (source->clip() && !source->isPlaying()) source->Play();
}

void DrawnTrail::SetColor(engine::Color color) {
    _trailColor = color;
    if (auto* t = _trailRenderer.get()) {
        t->colorKeys.clear();
        t->startColor = color;
        t->endColor = color;
    }
}

void DrawnTrail::Clear() {
    if (auto* t = _trailRenderer.get()) t->Clear();
}

void DrawnTrail::LateUpdate() {
    bool held = StrokeHeld();
    if (held) _hasStarted = true;
    auto* sparkles = _particleSystemForSound.get();
    // Without _hasStarted, a trail made before the finger counts as held would be torn down at
    // once, having no sparkles yet. If no particle system was found, this branch is not taken and
    // the component stays.
    if (_hasStarted && !held && sparkles && sparkles->particleCount() == 0) {
        if (auto* child = _particleChild.get()) engine::Destroy(child);
        if (auto* source = _audioSource.get()) engine::Destroy(source);
        // Only this component goes, not its object, so the line keeps being drawn.
        engine::Destroy(this);
        return;
    }
    if (!_hasAudioSource) return;
    auto* source = _audioSource.get();
    if (!source) return;
    // The hum is a game sound like any other: silent while the sounds switch is off.
    bool soundsOn = KidsAppPlugin::PrefsHandler::GetStatus(KidsAppPlugin::PrefsAttribute::SoundsStatus);
    int live = sparkles ? sparkles->particleCount() : 0;
    // Full volume is reached at 30 live sparkles: 15 give 0.5, and 60 are held at 1.
    source->SetVolume(soundsOn ? std::clamp(float(live) / 30.f, 0.f, 1.f) : 0.f);
}

} // namespace Tinyvale::Games::Common
