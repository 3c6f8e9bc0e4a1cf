#pragma once

namespace Tinyvale::Games::Floatsy::Games::RollingBalloons {

// "RollingBalloons": a tap makes a water balloon that rolls down the hills onto the character.
inline constexpr const char* kTemplate = "RollingBalloons";
inline constexpr const char* kBalloonTemplate = "RollingBalloon";
inline constexpr float kGroundTop = -4.3f;

void RegisterRollingBalloons();

} // namespace Tinyvale::Games::Floatsy::Games::RollingBalloons
