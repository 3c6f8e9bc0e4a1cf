#pragma once

namespace Tinyvale::Games::Floatsy::Games::BalloonWaterSplat {

// "WaterSplat": water balloons swing on ropes over a character; a tapped one drops and splashes.
inline constexpr const char* kTemplate = "WaterSplat";
inline constexpr const char* kBalloonTemplate = "WaterSplatBalloon";
inline constexpr const char* kRopeTemplate = "WaterSplatRope";
inline constexpr float kGroundTop = -4.3f;
inline constexpr float kRopeLength = 3.4f;

void RegisterWaterSplat();

} // namespace Tinyvale::Games::Floatsy::Games::BalloonWaterSplat
