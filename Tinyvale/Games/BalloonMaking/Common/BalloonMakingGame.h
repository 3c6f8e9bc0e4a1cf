#pragma once

namespace BalloonMaking::Common {

// "BalloonMaking": three presses on the pump blow up a balloon with a picture on it; it floats off and
// a tap pops it, naming the picture.
inline constexpr const char* kTemplate = "BalloonMaking";
inline constexpr const char* kBalloonTemplate = "MakingBalloon";
inline constexpr const char* kPumpSound = "BalloonBlow";

void RegisterBalloonMaking();

} // namespace BalloonMaking::Common
