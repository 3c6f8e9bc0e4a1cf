#pragma once

namespace DartPop {

// "DartPop": drag the dart and let go; it flies along the drag, popping the balloons it meets.
inline constexpr const char* kTemplate = "DartPop";
inline constexpr const char* kBalloonTemplate = "DartBalloon";
inline constexpr const char* kPlaceTemplate = "DartBalloonPlace";
inline constexpr float kGroundTop = -4.6f;

void RegisterDartPop();

} // namespace DartPop
