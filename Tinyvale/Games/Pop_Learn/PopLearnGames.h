#pragma once

namespace Tinyvale::Games::Pop_Learn {

inline constexpr const char* kPopItNumbersTemplate = "PopItNumbers";
inline constexpr const char* kPopItLettersTemplate = "PopItLetters";

// The numeral pop-its 0 to 9, the letter pop-its A to Z, their characters and the two games.
void RegisterPopLearnGames();

} // namespace Tinyvale::Games::Pop_Learn
