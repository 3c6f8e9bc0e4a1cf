#pragma once

namespace _NewGames::Brushing {

// "TeethBrushing": an animal's sad teeth cleaned with four tools, one stage each.
inline constexpr const char* kTemplate = "TeethBrushing";
inline constexpr int kAnimalCount = 3;
inline constexpr int kMouthCount = 2;
inline constexpr int kTeethPerMouth = 6;

void RegisterTeethBrushing();

} // namespace _NewGames::Brushing
