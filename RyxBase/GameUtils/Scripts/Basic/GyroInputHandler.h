#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"

namespace RyxBase::GameUtils::Scripts::Basic {

// Steers its object by tilt: the object turns so its up axis points where the device leans, and flies
// forward along it. The neutral tilt is shared by every instance.
class GyroInputHandler : public engine::Component {
public:
    // Template data.
    float movementSpeed = 20;
    float rotationSpeed = 6;
    float smoothingFactor = 1;
    float sensitivity = 1;
    float tiltThreshold = 0.05f;
    bool toMove = false;

    void Start() override;

    // The movement routine; games start it after setting toMove.
    engine::Routine MoveTheObject();
    void SetBaseAcceleration();
    static engine::Vec3 GetBaseGyroInput() { return _baseAcceleration; }
    static void ResetBaseGyroInput() { _baseAcceleration = {}; }
    void StartRocket(float speed) { movementSpeed = speed; }
    void StopRocket() { movementSpeed = 0; }

private:
    engine::Routine WaitForNeutralTilt();
    void Step();

    engine::Quat _initialRotation{};
    bool _initialRotationSet = false;
    engine::Vec3 _smoothedInput{};
    static inline engine::Vec3 _baseAcceleration{};
};

} // namespace RyxBase::GameUtils::Scripts::Basic
