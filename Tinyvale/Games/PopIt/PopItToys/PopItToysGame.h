#pragma once

namespace PopItGames::Common::Scripts {

// "PopItToys": the pop-it toy screen with every toy shape, its strip of toy buttons and two arrows.
inline constexpr const char* kPopItToysTemplate = "PopItToys";

void RegisterPopItToysGame();

} // namespace PopItGames::Common::Scripts
