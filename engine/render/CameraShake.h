#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A camera's answer to shake impulses: it jolts about where it stands and settles back exactly there.
// Each impulse fades out over its own duration; overlapping ones add up. Whatever else moves the camera
// meanwhile (a follow, a tween) is kept: only the listener's own offset comes and goes.
class CameraShakeListener : public Component {
public:
    // Template data: how far one unit of impulse moves the camera, in world units.
    float gain = 1;

    void ReceiveImpulse(float amplitude, float duration, float frequency);
    bool IsShaking() const { return !impulses_.empty(); }
    Vec3 offset() const { return applied_; }

    void LateUpdate() override;
    void OnDisable() override;

    // The listeners of the current engine, created on cameras.
    static std::vector<CameraShakeListener*> All();
    // The main camera's listener, added on first use; null without a main camera.
    static CameraShakeListener* OnMainCamera();

    bool CopyFieldsFrom(const Component& other) override;
    std::unique_ptr<Component> NewInstance() const override { return std::make_unique<CameraShakeListener>(); }

private:
    struct Impulse {
        float amplitude, duration, frequency, elapsed, phase;
    };
    void Settle();
    std::vector<Impulse> impulses_;
    Vec3 applied_{};     // offset added to the camera last frame
    Vec3 shakenPos_{};   // where the camera was left with it
    Vec3 restPos_{};     // where it stands without the shake
};

// Sends a shake to every camera listener (to the main camera's, added when it has none) when fired.
class CameraShakeImpulseSource : public Component {
public:
    // Template data.
    float amplitude = 0.25f; // world units at the start of the shake
    float duration = 0.35f;  // seconds to fade out
    float frequency = 18;    // jolts a second

    void GenerateImpulse();
    bool CopyFieldsFrom(const Component& other) override;
    std::unique_ptr<Component> NewInstance() const override { return std::make_unique<CameraShakeImpulseSource>(); }
};

} // namespace engine
