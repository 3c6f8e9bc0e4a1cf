#pragma once
#include <functional>
#include <memory>

#include "Tinyvale/Games/BusyBoard/Common/DialBase.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "utils/GameUtils/SingletonBehaviour.h"

namespace engine { class ParticleSystem; }

namespace BusyBoard::SpringBackDials {

using AudioClipPtr = std::shared_ptr<engine::AudioClip>;

// What the telephone dial and the pump share: the plate they turn, its stop, and the stepped run back
// to rest. While it runs back no drag is taken, so two runs never fight over the plate.
class SpringBackPlate {
public:
    engine::Ref<engine::Transform> pivot, limit;
    float rotationFactor = 20;            // degrees turned back per step
    float rotationTimePerDegree = 0.01f;  // seconds per degree of a step
    AudioClipPtr _rotationAudio, _returningAudio, _hitAudio;

    bool IsReturning() const { return _returning; }

protected:
    // Turns `plate` back counter-clockwise in steps of rotationFactor until past rest, then snaps it
    // to exactly 0 and calls `done`. A factor of 0 or less snaps back at once.
    void Return(engine::Component& owner, float degreesToRotate, std::function<void()> done);
    bool _returning = false;

private:
    void Step(engine::Ref<engine::Component> owner, float degreesToRotate, std::function<void()> done);
};

// The relative turn of a handle: its `min` is minus the clockwise angle from the handle to the stop.
float HandleMin(engine::Vec2 handle, engine::Vec2 pivot, engine::Vec2 limit);

} // namespace BusyBoard::SpringBackDials

// The rotary telephone's dial plate.
class TelephoneRotorController : public NUX::GameUtils::SingletonBehaviour<TelephoneRotorController>,
                                 public BusyBoard::SpringBackDials::SpringBackPlate {
public:
    void ReturnToPosition(float degreesToRotate, std::function<void()> OnComplete) {
        Return(*this, degreesToRotate, std::move(OnComplete));
    }
};

// One finger hole of the dial: dragged clockwise it turns the plate until the hole meets the stop.
class TelephoneButtonController : public BusyBoard::Common::Scripts::SoundPausingDial {
public:
    engine::Ref<engine::Transform> pivot, limit;
    engine::Vec2 startPos{};
    float min = 0, max = 0;

    void Start() override;
    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnEndDrag(engine::ui::PointerEventData& e) override;

private:
    bool _dragging = false;
};

// The water pump: its handle winds the turning part; water sprays while it is worked.
class WaterBoringController : public NUX::GameUtils::SingletonBehaviour<WaterBoringController>,
                              public BusyBoard::SpringBackDials::SpringBackPlate {
public:
    static constexpr float kSprayStartSize = 0.15f;
    BusyBoard::SpringBackDials::AudioClipPtr _WaterFillSound;
    engine::Ref<engine::ParticleSystem> _particleSystem;

    void ReturnToPosition(float degreesToRotate, std::function<void()> OnComplete) {
        Return(*this, degreesToRotate, std::move(OnComplete));
    }
    void OnWater();
    void OffWater();
};

class WaterBoringHandle : public BusyBoard::Common::Scripts::SoundPausingDial {
public:
    engine::Ref<engine::Transform> pivot, limit;
    engine::Vec2 startPos{};
    float min = 0, max = 0;

    void Start() override;
    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnEndDrag(engine::ui::PointerEventData& e) override;

private:
    bool _dragging = false;
};
