#pragma once

inline constexpr const char* kPopItKeyboardTemplate = "PopItKeyboard";

// The game "PopItKeyboard" and the objects its eight keys bring in.
void RegisterPopItKeyboard();
