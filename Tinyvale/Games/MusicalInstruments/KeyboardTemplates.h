#pragma once

namespace MusicalInstruments {

// The three toy keyboards: animals on the keys, balloons from the keys, and six animal voices.
inline constexpr const char* kAnimalKeyboard = "AnimalKeyboard";
inline constexpr const char* kBalloonKeyboard = "BalloonKeyboard";
inline constexpr const char* kModeKeyboard = "ModeKeyboard";

void RegisterKeyboardTemplates();

} // namespace MusicalInstruments
