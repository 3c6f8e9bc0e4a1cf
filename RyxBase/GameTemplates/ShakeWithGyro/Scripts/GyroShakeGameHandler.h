#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/routine/Routine.h"

namespace RyxBase::GameTemplates::ShakeWithGyro::Scripts {

// Reports a shake of the device: the squared acceleration (in g), weighted, reaching `shakeRange`, at
// most once every `shakeCooldown` seconds. At rest a device reads about 1 g, so with the defaults a
// shake must pass about 1.73 g. Checking starts when the component is created.
class GyroShakeGameHandler : public engine::Component {
public:
    // Template data.
    float shakeCooldown = 1;
    float shakeRange = 3;
    float shakeSensitivity = 1;
    engine::BindableEvent<> onScreenShakeEvent;

    void Awake() override;

protected:
    float _lastShakeTime = 0;

private:
    engine::Routine CheckForShake();
};

} // namespace RyxBase::GameTemplates::ShakeWithGyro::Scripts
