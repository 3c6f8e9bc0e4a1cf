#pragma once
#include <memory>
#include <vector>

#include "Tinyvale/Games/BusyBoard/Common/DialBase.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "utils/GameUtils/SingletonBehaviour.h"

namespace engine { class Collider2D; }

using AudioClipPtr = std::shared_ptr<engine::AudioClip>;

// A clock hand that points at the finger, ticking while it moves. The hand sits on a pivot object
// below the clock face.
class ClockHandController : public BusyBoard::Common::Scripts::SoundPausingDial {
public:
    AudioClipPtr _handTickSound;

    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnEndDrag(engine::ui::PointerEventData& e) override;
};

// A valve wheel of two full turns, from -720 to 0 degrees, starting in the middle.
class ValveController : public BusyBoard::Common::Scripts::SoundPausingDial {
public:
    static constexpr float MIN_ROTATION_VALUE = -720;
    static constexpr float MAX_ROTATION_VALUE = 0;
    engine::Ref<engine::Transform> pivot;
    engine::Vec2 startPos{};
    float currentRotationValue = -360;
    AudioClipPtr _valveSound;

    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnEndDrag(engine::ui::PointerEventData& e) override;
};

// An oven timer knob: wound clockwise only, between the angles of its two limit markers; let go, it
// waits half a second and, when wound past half a turn, runs back to 0 and dings.
class VolumeKnobController : public BusyBoard::Common::Scripts::SoundPausingDial {
public:
    static constexpr float kReturnDelay = 0.5f;
    static constexpr float kReturnSeconds = 2.f;
    engine::Ref<engine::Transform> pivot;
    std::vector<engine::Ref<engine::Transform>> limits;
    engine::Ref<engine::Collider2D> _collider;
    engine::Vec2 startPos{};
    float min = 0, max = 0;
    AudioClipPtr _rotateSound, _ovenSound;

    void Start() override;
    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnEndDrag(engine::ui::PointerEventData& e) override;
    engine::Routine Return();
};

class GearController;

// The gear train: when one gear is dragged every other follows, neighbours in the list turning the
// opposite way.
class GearGameManager : public NUX::GameUtils::SingletonBehaviour<GearGameManager> {
public:
    std::vector<engine::Ref<GearController>> gears;

    void UpdateOtherGears(GearController* draggedGear, engine::Quat rotation);
};

// One gear of the train; another component on its object (the rotater) turns it under the finger.
class GearController : public BusyBoard::Common::Scripts::SoundPausingDial {
public:
    float speedFactor = 1;
    AudioClipPtr gearSound;

    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnEndDrag(engine::ui::PointerEventData& e) override;
    void UpdateRotation(float zValue);
};

// A dial with four faces a quarter turn apart: a drag of more than 45 degrees moves it on to the
// neighbouring face, a smaller one lets it fall back; a tap steps it one face clockwise. The rotater
// on its object turns it during the drag; this keeps it in range.
class EmoteCircleHandler : public BusyBoard::Common::Scripts::SoundPausingDial, public engine::ui::IPointerUpHandler {
public:
    struct AngleLimits {
        float angleValue = 0;
        float angleLimitMin = 0, angleLimitMax = 0;
        AudioClipPtr emoteAudio, rotateAudio;
    };
    static constexpr float kSettleSeconds = 0.25f;

    engine::Ref<engine::Collider2D> _collider;
    std::vector<AngleLimits> angleLimitsArray;
    float currentRotationValue = 0;
    float minRotationValue = 0, maxRotationValue = 0;
    bool isDragging = false;
    AudioClipPtr _currentRotateAudio;

    void Awake() override;
    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnEndDrag(engine::ui::PointerEventData& e) override;
    void OnPointerUp(engine::ui::PointerEventData& e) override;
    void SetRotation(float valueToSet);

private:
    const AngleLimits* Entry(float angle) const;
};
