/*
 * Turns accelerometer readings into heading and forward motion. Start launches one routine that
 * waits for a real reading and stores it as the neutral tilt, and a second that calls Step once
 * per frame if movement is enabled. Step subtracts the neutral tilt, smooths the result, turns the
 * object and moves it. The two routines run side by side, so movement can begin while the shared
 * neutral tilt still holds its earlier value.
 */
#include "RyxBase/GameUtils/Scripts/Basic/GyroInputHandler.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "RyxBase/Core/Scripts/GameHostState.h"
#include "core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

namespace RyxBase::GameUtils::Scripts::Basic {

using DevLog = KidsAppPlugin::Modules::Misc::Log;

namespace {
// Compared with a squared length, so it stands for a magnitude of 0.00001.
constexpr float kNoReading = 1e-10f;
constexpr float kRadToDeg = 57.29577951308232f;

std::string VecText(engine::Vec3 v) {
    std::ostringstream s;
    s << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return s.str();
}
} // namespace

void GyroInputHandler::Start() {
    StartCoroutine(WaitForNeutralTilt());
    if (toMove) StartCoroutine(MoveTheObject());
}

engine::Routine GyroInputHandler::WaitForNeutralTilt() {
    while (engine::Input::acceleration().SqrLength() < kNoReading) co_await engine::NextFrame{};
    SetBaseAcceleration();
}

void GyroInputHandler::SetBaseAcceleration() {
    _baseAcceleration = engine::Input::acceleration();
    DevLog::Print("Base acceleration initialized: " + VecText(_baseAcceleration));
}

engine::Routine GyroInputHandler::MoveTheObject() {
    // toMove is read only here; clearing it later does not end the loop. StopRocket stops the
    // travel, but the turning goes on.
    if (!toMove) co_return;
    for (;;) {
        Step();
        co_await engine::NextFrame{};
    }
}

void GyroInputHandler::Step() {
    if (RyxBase::Core::Scripts::GameHostState::IsExitPopupShowing()) return;
    const engine::Vec3 a = engine::Input::acceleration();
    std::ostringstream line;
    line << "GYRO : " << a.x << " " << a.y << " " << a.z;
    DevLog::Print(line.str());

    const float f = std::clamp(smoothingFactor, 0.f, 1.f);
    // Moves the stored input a fraction f towards the new reading: 1 takes it over at once, 0.25
    // covers a quarter of the gap per frame, 0 leaves it unchanged.
    _smoothedInput += ((a - _baseAcceleration) * sensitivity - _smoothedInput) * f;

    const float dt = engine::Time::deltaTime();
    if (std::fabs(_smoothedInput.x) > tiltThreshold || std::fabs(_smoothedInput.y) > tiltThreshold) {
        if (!_initialRotationSet) {
            _initialRotation = engine::Quat::Identity();
            _initialRotationSet = true;
        }
        engine::Vec2 d{_smoothedInput.x, _smoothedInput.y};
        if (a.z > 0) d = d * -1.f; // the screen faces down
        // The turn about z that brings the up axis onto d.
        const float angle = std::atan2(-d.x, d.y) * kRadToDeg;
        // For d = (1, 0) the angle is atan2(-1, 0), or -90 degrees, which ends up as 270.
        float z = (engine::Quat::Euler(0, 0, angle) * _initialRotation).EulerAngles().z;
        if (z < 0) z += 360.f;
        const engine::Quat target = engine::Quat::Euler(0, 0, z);
        // With rotationSpeed 6 and a frame of 1/60 s, this covers a tenth of the remaining turn.
        // The clamp keeps a long frame from overshooting.
        transform()->SetRotation(engine::Quat::Slerp(transform()->rotation(), target, std::clamp(rotationSpeed * dt, 0.f, 1.f)));
    }
    // Also runs when the tilt is under the threshold, so the object flies on along its last
    // heading.
    transform()->SetPosition(transform()->position() + transform()->up() * (movementSpeed * dt));
}

} // namespace RyxBase::GameUtils::Scripts::Basic
