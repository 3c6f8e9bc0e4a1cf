#pragma once

namespace PoppingGames::Games::PopTheObjects2::Scripts {

// "PopTheObjects": toys fall over a countryside strip scrolling left; a tap takes one away.
inline constexpr const char* kTemplate = "PopTheObjects";
inline constexpr const char* kObject = "PTO_FallingObject";

void RegisterPopTheObjects();

} // namespace PoppingGames::Games::PopTheObjects2::Scripts
