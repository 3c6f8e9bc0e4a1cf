#pragma once

namespace Tinyvale::Games::Floatsy2::MultipleBalloonSurprisePop {

// "SurprisePop": balloons of three skins rise; taps peel them, and every other one or so hides a toy
// that shows itself and goes into the toy box.
inline constexpr const char* kTemplate = "SurprisePop";
inline constexpr const char* kBalloonTemplate = "SurprisePopBalloon";
inline constexpr float kFloorY = -3.6f;

void RegisterSurprisePop();

} // namespace Tinyvale::Games::Floatsy2::MultipleBalloonSurprisePop
