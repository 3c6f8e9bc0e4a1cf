/*
 * Declares the string names of four games and the single function meant to register them.
 */
#pragma once

namespace AntiGravity {

inline constexpr const char* kBouncingBirds = "BouncingBirds";
inline constexpr const char* kAntiGravity = "AntiGravity";
inline constexpr const char* kAntiGravityShapes = "AntiGravityShapes";
inline constexpr const char* kSwarm = "Swarm";

void RegisterAntiGravityGames();

} // namespace AntiGravity
