#pragma once

namespace PoppingGames::SplatTheBalloon {

// "SplatTheJelly": falling jellies squash into coloured splats when tapped.
inline constexpr const char* kTemplate = "SplatTheJelly";
inline constexpr const char* kJelly = "STJ_Jelly";
inline constexpr const char* kSplat = "STJ_Splat";

void RegisterSplatTheJelly();

} // namespace PoppingGames::SplatTheBalloon
