#pragma once

namespace WhackAMole {

// "WhackAMole": animals pop up and down out of five holes; a tap brings a funny face.
inline constexpr const char* kTemplate = "WhackAMole";
// "RandomDirection": three animals in three corners; a tapped one runs off and a new one pops up.
inline constexpr const char* kRandomDirectionTemplate = "RandomDirection";

void RegisterWhackAMoleGames();

} // namespace WhackAMole
