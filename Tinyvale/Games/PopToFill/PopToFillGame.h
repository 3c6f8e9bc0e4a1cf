#pragma once

namespace PopToFill {

inline constexpr const char* kTemplate = "PopToFill";
// The game's templates: the game, its bubble, its two flask kinds and their liquids.
void RegisterPopToFill();

} // namespace PopToFill
