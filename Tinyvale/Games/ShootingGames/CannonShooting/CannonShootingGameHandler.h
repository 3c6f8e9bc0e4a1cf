#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

namespace Tinyvale::Games::ShootingGames::CannonShooting {

// The cannon-shooting variant's pieces: they carry no behaviour of their own.
class CannonHandler : public engine::Component {
public:
    void Shoot(engine::Transform*) {}
    // A rotation about z by the angle of the direction from the cannon to the target, in degrees.
    engine::Quat GetAngle(engine::Transform* targetTransform) const;
};

class CannonShootingGameHandler : public engine::Component {
public:
    engine::Ref<CannonHandler> _cannonHandler;
};

} // namespace Tinyvale::Games::ShootingGames::CannonShooting
