#pragma once
#include <string>

namespace KidsAppPlugin::Modules::MoreApps {

// The shipped promoted apps' icons: rounded app tiles with a bright gradient, a gloss and the
// app's picture, drawn at load. Registered once per run; safe to call again.
void RegisterMoreAppIconArt();

// Sprite names of the icons.
inline constexpr const char* kIconBalloons = "MoreApps_Icon_Balloons";
inline constexpr const char* kIconColouring = "MoreApps_Icon_Colouring";
inline constexpr const char* kIconMusic = "MoreApps_Icon_Music";
inline constexpr const char* kIconFarm = "MoreApps_Icon_Farm";
inline constexpr const char* kIconPuzzles = "MoreApps_Icon_Puzzles";
inline constexpr const char* kIconPuppies = "MoreApps_Icon_Puppies";
// The more-apps screen's play button face.
inline constexpr const char* kPlayButtonArt = "MoreApps_PlayButton";

} // namespace KidsAppPlugin::Modules::MoreApps
