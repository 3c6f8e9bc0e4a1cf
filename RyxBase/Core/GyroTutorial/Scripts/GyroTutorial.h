#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"

namespace RyxBase::Core::GyroTutorial::Scripts {

// The tilt prompt: waits up to five seconds for the child to tilt the device, reports which happened,
// and switches its object off.
class GyroTutorial : public engine::Component {
public:
    static constexpr float kWaitSeconds = 5.f;

    engine::BindableEvent<> onDeviceTiltedEvent;
    engine::BindableEvent<> onDeviceNotTiltedEvent;

    // The reading taken as level; shared by every prompt and kept between games.
    static inline engine::Vec3 BaseAcceleration{};

    void StartTutorial();
    void SetBaseAcceleration();
    // Leaning past the thresholds: ±0.5 sideways, -0.4 / +0.5 forward and back.
    static bool IsTilted(engine::Vec3 acceleration, engine::Vec3 base);

private:
    engine::Routine TakeBaseAcceleration();
    engine::Routine WaitForTilt();
};

} // namespace RyxBase::Core::GyroTutorial::Scripts
