#pragma once

namespace Tinyvale::Games::ScratchCardSurprise {

inline constexpr const char* kScratchCardSurprise = "ScratchCardSurprise";
// One template per hidden animal: "ScratchCard_<animal>".
inline constexpr const char* kAnimals[] = {"Bear", "Bunny", "Cat", "Frog", "Chick", "Pig"};
inline constexpr int kProbeCount = 5;

// Registers the art and every template of the game.
void RegisterScratchCardSurprise();

} // namespace Tinyvale::Games::ScratchCardSurprise
