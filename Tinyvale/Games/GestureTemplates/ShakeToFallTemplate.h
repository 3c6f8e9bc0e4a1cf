#pragma once

namespace RyxBase::GameTemplates::ShakeWithGyro {

// "ShakeToFall": apples and pears hang in a tree; a shake or a tap drops one, a new one grows in its
// place, and now and then a bear slides in to eat what fell.
inline constexpr const char* kShakeToFallGame = "ShakeToFall";
inline constexpr float kShakeToFallGroundY = -4.1f; // where fallen fruit comes to rest

void RegisterShakeToFall();

} // namespace RyxBase::GameTemplates::ShakeWithGyro
