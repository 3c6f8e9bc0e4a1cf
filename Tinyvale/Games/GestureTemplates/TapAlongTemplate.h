#pragma once

namespace RyxBase::GameTemplates::TappingGame {

// "TapAlong": butterflies fly curvy trails; each tap changes their colour and the third or fourth
// pops them.
inline constexpr const char* kTapAlongGame = "TapAlong";

void RegisterTapAlong();

} // namespace RyxBase::GameTemplates::TappingGame
