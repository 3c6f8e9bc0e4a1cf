#pragma once

namespace PoppingGames::PopTheBalloon {

// "PopTheBalloon": balloons holding pictures rise; a tap pops one and says the picture's name.
inline constexpr const char* kPopTheBalloon = "PopTheBalloon";
// "PopTheBubbles": three bubbles wait under a hand until a tap sets them rising.
inline constexpr const char* kPopTheBubbles = "PopTheBubbles";
inline constexpr const char* kBalloonTemplate = "PTB_Balloon";
inline constexpr const char* kBubbleTemplate = "PAD_Bubble";

void RegisterPopTheBalloonGames();

} // namespace PoppingGames::PopTheBalloon
