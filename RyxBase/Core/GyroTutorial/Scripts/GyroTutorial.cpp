/*
 * Waits for the device to lean away from a base reading, raises one of two events and switches the
 * object off. StartTutorial starts two routines side by side. One stores a usable accelerometer
 * reading in the shared BaseAcceleration, and the other compares each frame's reading with it.
 */
#include "RyxBase/Core/GyroTutorial/Scripts/GyroTutorial.h"

#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace RyxBase::Core::GyroTutorial::Scripts {

void GyroTutorial::StartTutorial() {
    StartCoroutine(TakeBaseAcceleration());
    StartCoroutine(WaitForTilt());
}

void GyroTutorial::SetBaseAcceleration() {
    BaseAcceleration = engine::Input::acceleration();
    std::ostringstream line;
    line << "Tutorial Base acceleration initialized: (" << BaseAcceleration.x << ", " << BaseAcceleration.y << ", "
         << BaseAcceleration.z << ")";
    engine::Log::Info(line.str());
}

bool GyroTutorial::IsTilted(engine::Vec3 a, engine::Vec3 base) {
    // The z axis is ignored. With a base y of -0.5, a reading of -1.0 gives dy = -0.5, which is
    // below -0.4 and counts as tilted.
    const float dx = a.x - base.x, dy = a.y - base.y;
    return dx < -0.5f || dx > 0.5f || dy < -0.4f || dy > 0.5f;
}

engine::Routine GyroTutorial::TakeBaseAcceleration() {
    while (engine::Input::acceleration().SqrLength() < 1e-10f) co_await engine::NextFrame{};
    SetBaseAcceleration();
}

engine::Routine GyroTutorial::WaitForTilt() {
    float elapsed = 0;
    for (;;) {
        elapsed += engine::Time::deltaTime();
        // Tested before the time limit, so a tilt on the last frame still counts.
        if (IsTilted(engine::Input::acceleration(), BaseAcceleration)) {
            onDeviceTiltedEvent.Invoke();
            break;
        }
        if (elapsed > kWaitSeconds) {
            onDeviceNotTiltedEvent.Invoke();
            break;
        }
        co_await engine::NextFrame{};
    }
    gameObject()->SetActive(false);
}

} // namespace RyxBase::Core::GyroTutorial::Scripts
