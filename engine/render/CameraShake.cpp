/*
 * Shakes cameras by adding a fading sine offset to their position and taking it out again. A
 * source hands its impulse to the enabled camera listeners, which queue it; LateUpdate ages the
 * queue, sums the offsets and moves the transform. Between frames the listener remembers the
 * resting point and the shaken position it wrote, so a position that still matches the latter is
 * its own doing, and a different one becomes the new resting point.
 */
#include "engine/render/CameraShake.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

void CameraShakeListener::ReceiveImpulse(float amplitude, float duration, float frequency) {
    // Negated comparisons turn away NaN as well as zero and negatives; a positive duration also
    // keeps the division in LateUpdate valid.
    if (!(amplitude > 0) || !(duration > 0)) return;
    // A phase of its own per impulse, so two at once do not cancel out.
    impulses_.push_back({amplitude, duration, std::max(frequency, 0.f), 0.f, Random::Range(0.f, 6.2831853f)});
}

void CameraShakeListener::LateUpdate() {
    if (impulses_.empty()) return;
    Transform* t = transform();
    // Where the camera would stand without the shake: moved by someone else since, it stands there.
    Vec3 rest = applied_ != Vec3{} && t->position() == shakenPos_ ? restPos_ : t->position();
    Vec3 offset{};
    float dt = Time::deltaTime();
    for (auto& i : impulses_) {
        i.elapsed += dt;
        float left = std::max(0.f, 1.f - i.elapsed / i.duration);
        // Squaring makes the fade steep at first and soft at the end: halfway through, left is 0.5
        // and a quarter of the amplitude remains.
        float a = i.amplitude * gain * left * left;
        // At frequency 0 the angle stays at the phase, so the camera is pushed one way and eases
        // back.
        float w = 6.2831853f * i.frequency * i.elapsed + i.phase;
        offset.x += a * std::sin(w);
        offset.y += a * std::cos(w * 1.3f + 0.7f);
    }
    std::erase_if(impulses_, [](const Impulse& i) { return i.elapsed >= i.duration; });
    if (impulses_.empty()) {
        // Back exactly on the resting point, not on rest + a rounding residue.
        t->SetPosition(rest);
        applied_ = {};
        shakenPos_ = rest;
        return;
    }
    Vec3 shaken = rest + offset;
    t->SetPosition(shaken);
    applied_ = offset;
    // Read back instead of reusing shaken, since the next frame compares for exact equality with
    // what the transform reports.
    shakenPos_ = t->position();
    restPos_ = rest;
}

void CameraShakeListener::OnDisable() { Settle(); }

void CameraShakeListener::Settle() {
    if (!impulses_.empty() && applied_ != Vec3{}) {
        Transform* t = transform();
        // If something else has moved the camera since, its position stands.
        if (t->position() == shakenPos_) t->SetPosition(restPos_);
    }
    impulses_.clear();
    applied_ = {};
}

std::vector<CameraShakeListener*> CameraShakeListener::All() {
    std::vector<CameraShakeListener*> out;
    for (Camera* c : Camera::allCameras())
        if (auto* l = c->GetComponent<CameraShakeListener>(); l && l->isActiveAndEnabled()) out.push_back(l);
    return out;
}

CameraShakeListener* CameraShakeListener::OnMainCamera() {
    Camera* cam = Camera::main();
    if (!cam) return nullptr;
    auto* l = cam->GetComponent<CameraShakeListener>();
    return l ? l : cam->gameObject()->AddComponent<CameraShakeListener>();
}

bool CameraShakeListener::CopyFieldsFrom(const Component& other) {
    auto* o = dynamic_cast<const CameraShakeListener*>(&other);
    if (!o) return false;
    // Only the template field is copied; running impulses and the remembered positions belong to
    // each camera.
    gain = o->gain;
    return true;
}

void CameraShakeImpulseSource::GenerateImpulse() {
    auto listeners = CameraShakeListener::All();
    if (listeners.empty())
        if (auto* l = CameraShakeListener::OnMainCamera()) listeners.push_back(l);
    for (auto* l : listeners) l->ReceiveImpulse(amplitude, duration, frequency);
}

bool CameraShakeImpulseSource::CopyFieldsFrom(const Component& other) {
    auto* o = dynamic_cast<const CameraShakeImpulseSource*>(&other);
    if (!o) return false;
    amplitude = o->amplitude;
    duration = o->duration;
    frequency = o->frequency;
    return true;
}

} // namespace engine
