/*
 * Polls the accelerometer once a frame in an endless routine begun in Awake, and invokes
 * onScreenShakeEvent when a strong enough reading comes after the cooldown.
 */
#include "RyxBase/GameTemplates/ShakeWithGyro/Scripts/GyroShakeGameHandler.h"

#include "core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace RyxBase::GameTemplates::ShakeWithGyro::Scripts {

void GyroShakeGameHandler::Awake() { StartCoroutine(CheckForShake()); }

engine::Routine GyroShakeGameHandler::CheckForShake() {
    for (;;) {
        const engine::Vec3 a = engine::Input::acceleration();
        const float value = (a.x * a.x + a.y * a.y + a.z * a.z) * shakeSensitivity;
        // _lastShakeTime starts at 0, so nothing is reported until the engine's clock has passed
        // shakeCooldown.
        if (value >= shakeRange && engine::Time::time() - _lastShakeTime > shakeCooldown) {
            _lastShakeTime = engine::Time::time();
            KidsAppPlugin::Modules::Misc::Log::Print("Crossed");
            onScreenShakeEvent.Invoke();
        }
        co_await engine::NextFrame{};
    }
}

} // namespace RyxBase::GameTemplates::ShakeWithGyro::Scripts
