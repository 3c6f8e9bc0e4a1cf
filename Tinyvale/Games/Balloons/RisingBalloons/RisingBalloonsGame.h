#pragma once

namespace RisingBalloons {

// "RisingBalloons": balloons of many colours and faces rise from below; tap them to pop.
inline constexpr const char* kTemplate = "RisingBalloons";
inline constexpr float kBalloonSpeed = 2.2f;   // base rise speed of the family, world units a second
inline constexpr float kSpawnMargin = 1.6f;    // how far below the screen balloons appear (and above it they go)

// The lifetime a balloon needs to cross the whole screen at the family's slowest speed.
float CrossingLifetime(float slowestSpeed);

void RegisterRisingBalloons();

} // namespace RisingBalloons
