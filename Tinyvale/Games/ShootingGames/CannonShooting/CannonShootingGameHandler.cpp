/*
 * Works out how far to turn about z to face a target, and returns no rotation when the target is
 * null.
 */
#include "Tinyvale/Games/ShootingGames/CannonShooting/CannonShootingGameHandler.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace Tinyvale::Games::ShootingGames::CannonShooting {

engine::Quat CannonHandler::GetAngle(engine::Transform* targetTransform) const {
    if (!targetTransform) return engine::Quat::Identity();
    engine::Vec3 d = targetTransform->position() - transform()->position();
    // Zero degrees points along +x, and atan2 keeps the quadrant: an offset of (-1, 1) gives 135.
    return engine::Quat::Euler({0, 0, std::atan2(d.y, d.x) * 180.f / 3.14159265f});
}

} // namespace Tinyvale::Games::ShootingGames::CannonShooting
