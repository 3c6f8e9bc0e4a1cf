#pragma once

// Builds the main screen (scene 1): the home panel with the play and settings buttons and the
// selection panel with one category button per entry of the category list, side by side on a
// sliding root over a parallax landscape.
void BuildMainScreen();

// How many category buttons the selection strip holds.
inline constexpr int kCategoryButtonCount = 37;
