#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class AudioSource;
class Rigidbody2D;
class SpriteRenderer;
class Transform;
} // namespace engine

// Toys a tap sets going: a fan, a record player and a sand clock.

namespace BusyBoard::Common::Scripts {
// Changes a spin in steps of `step` every 0.1 second towards a target, the pitch of a sound going with
// it. Only one ramp runs: a new one takes over from the spin the last one left.
class SpinRamp {
public:
    static constexpr float kStepSeconds = 0.1f;
    // The next spin from `speed` towards `target`.
    static float Next(float speed, float target, float step);
    void Start(engine::Component* owner, engine::Rigidbody2D* body, engine::AudioSource* sound, float target, float step,
               float fullSpeed);
    bool running() const { return static_cast<bool>(routine_); }

private:
    engine::Routine Run(engine::Ref<engine::Rigidbody2D> body, engine::Ref<engine::AudioSource> sound, float start, float target,
                        float step, float fullSpeed);
    engine::Coroutine routine_;
    engine::Component* owner_ = nullptr;
};
} // namespace BusyBoard::Common::Scripts

// A fan: a tap opens its flaps as the blades spin up, the next closes them as they slow to a stop.
class FanController : public engine::Component, public engine::ui::IPointerDownHandler {
public:
    std::vector<engine::Ref<engine::Transform>> flaps;
    engine::Ref<engine::Rigidbody2D> _fanRigidBody;
    float fanAcceleration = 100; // change of spin per step, degrees a second
    float fanMaxSpeed = 450;     // running spin, degrees a second
    engine::Ref<engine::AudioSource> _fanAudioSource;
    std::shared_ptr<engine::AudioClip> openCloseSound;
    bool isOpen = false, isReady = true;

    void Start() override;
    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void BladeRotation(float startSpeed, float endSpeed);

private:
    BusyBoard::Common::Scripts::SpinRamp ramp_;
};

// A record player: a tap starts the disc and its music speeding up; the next slows both to a stop.
class RecordingController : public engine::Component, public engine::ui::IPointerDownHandler {
public:
    engine::Ref<engine::Rigidbody2D> _fanRigidBody;
    float fanAcceleration = 60, fanMaxSpeed = 240;
    engine::Ref<engine::AudioSource> _middleAudioSource, _startAudioSource;
    bool isOpen = true; // stopped: the next tap starts it

    void Start() override;
    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void BladeRotation(float startSpeed, float endSpeed);

private:
    BusyBoard::Common::Scripts::SpinRamp ramp_;
};

// One bulb of the sand clock: its sand, shown through a mask, fills up from or drains towards a pivot.
class SandLevelController : public engine::Component {
public:
    engine::Ref<engine::Transform> fillPivot, emptyPivot, pyramidPivot, spriteMask;
    engine::Vec3 initialSpriteMaskScale{1, 1, 1};
    bool isFilling = false;

    void Start() override;
    void Animate(float time, std::function<void()> OnComplete);
    void FillSand(float time, std::function<void()> OnComplete);
    void EmptySand(float time);

private:
    void MaskUnder(engine::Transform* pivot, engine::Vec3 pivotScale);
};

namespace BusyBoard::Scripts::SandClock {
// A sand clock: a tap turns it over, and its sand runs from one bulb into the other for `time` seconds.
class SandClockController : public engine::Component, public engine::ui::IPointerDownHandler {
public:
    std::vector<engine::Ref<SandLevelController>> sandLevelControllers;
    engine::Ref<engine::SpriteRenderer> sandDots; // the falling stream, drawn tiled
    float time = 10;
    std::shared_ptr<engine::AudioClip> _sandAudio, _sandClockFlip;
    bool isClockReady = true;
    engine::Coroutine SandDotsAnimationRoutine;

    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void RotateAndPlay();
    void Animate();
    engine::Routine SandDotsAnimation();

private:
    void RunEnded();
};
} // namespace BusyBoard::Scripts::SandClock
