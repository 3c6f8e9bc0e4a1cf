#pragma once
#include <memory>

#include "Tinyvale/Games/BusyBoard/Common/DialBase.h"
#include "engine/anim/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Animation;
class AudioSource;
class CurvePath;
class Rigidbody2D;
class Transform;
} // namespace engine

// The toys that spin or slide: a wheel's speed-pitched hum, a flick spinner, a steering wheel, a top
// that slows down, a door latch, a zip and a car dragged along its road.

// Sounds a spinning body through the object's own looping source, higher the faster it spins; silent
// while the app's sounds are off.
class RotaryAudioPlayer : public engine::Component {
public:
    engine::Ref<engine::Rigidbody2D> _rigidbody2D;
    engine::Ref<engine::AudioSource> _audioSource;
    std::shared_ptr<engine::AudioClip> _audioClip;
    float maxAngularVelocity = 7; // degrees a second for pitch 1

    void Start() override;
    void LateUpdate() override;
};

// Flicked sideways: every drag event pushes the same way, by which side of the drag's start the finger is.
class FidgetSpinner : public engine::Component, public engine::ui::IBeginDragHandler, public engine::ui::IDragHandler {
public:
    engine::Ref<engine::Rigidbody2D> _rigidbody2D;
    float _rotationSpeed = 0;
    engine::Vec2 startPos{};

    void Start() override;
    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
};

// A steering wheel: while a finger pressed on it is held, it turns against the finger's sideways movement.
class SteeringRotate : public engine::Component, public engine::ui::IPointerDownHandler {
public:
    float _rotationSpeed = 0;

    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void Update() override;

private:
    bool held_ = false;
};

// A spinning top: each tap reverses it and spins it at full speed, slowing to a stop, its hum falling with it.
class RotateObjectAndSlowDown : public engine::Component, public engine::ui::IPointerDownHandler {
public:
    float rotationSpeed = 200;   // degrees a second at the start of a spin
    float decelerationRate = 20; // degrees a second lost each second
    float minPitch = 0.1f, maxPitch = 1;
    engine::Coroutine rotationRoutine;
    bool isRotatingForward = true;
    std::shared_ptr<engine::AudioClip> rotatingSound;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::AudioSource> _AudioSource; // muted with the app's sounds switch
    float speed = 0; // the running spin's present speed

    void Start() override;
    void OnPointerDown(engine::ui::PointerEventData& e) override;
    engine::Routine RotateObject(bool forward);
    void ResetSound();
    void PlaySoundWithLoop();
};

// A sliding door latch: it follows the finger sideways within its travel.
class DoorLockController : public engine::Component, public engine::ui::IBeginDragHandler, public engine::ui::IDragHandler {
public:
    static constexpr float DELTA_X = -1.1f; // the latch's travel in local x, from 0
    float _startPositionX = 0;
    float _startLocalX = 0; // where the latch was when the drag began

    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
};

// A zip: its pull follows the finger between the ends and scrubs the opening animation, clicking once
// for each tenth of the travel, higher towards the open end.
class ZipController : public engine::Component, public engine::ui::IBeginDragHandler, public engine::ui::IDragHandler {
public:
    engine::Ref<engine::Animation> _animation;
    engine::Ref<engine::Transform> zip, leftPoint, rightPoint;
    std::shared_ptr<engine::AnimationClip> animationClip;
    float currentSoundPercent = 0;
    float soundDelta = 0.1f;
    std::shared_ptr<engine::AudioClip> _zipSound;

    void Start() override;
    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
};

// A toy car dragged along its road: it goes to the road point nearest the finger while the finger stays
// within maxDifference of it along the road, facing the way it is pushed, its engine sounding while it moves.
class VehicleController : public BusyBoard::Common::Scripts::SoundPausingDial {
public:
    engine::Ref<engine::CurvePath> curvePath;
    engine::Ref<engine::Rigidbody2D> _rigidbody;
    float maxDifference = 2;
    bool applyRotation = true;
    std::shared_ptr<engine::AudioClip> _moveSound;

    void Start() override;
    engine::Vec3 GetNearestPositionOnPath(engine::Vec2 position) const;
    float GetRotationOnPath(engine::Vec2 position) const; // degrees about z: the road's forward along x
    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnEndDrag(engine::ui::PointerEventData& e) override;
};

// Does nothing; kept so templates that carry it still build.
class PlayRandonAudio : public engine::Component {};
