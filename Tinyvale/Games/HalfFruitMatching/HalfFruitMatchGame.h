#pragma once

namespace HalfFruitMatching {

// "HalfFruitMatch": four plates of mixed fruit halves to put back together.
inline constexpr const char* kTemplate = "HalfFruitMatch";
inline constexpr const char* kLeftHalfTemplate = "HalfFruit_Left";
inline constexpr const char* kRightHalfTemplate = "HalfFruit_Right";
inline constexpr float kFruitSize = 2.5f;

void RegisterHalfFruitMatch();

} // namespace HalfFruitMatching
