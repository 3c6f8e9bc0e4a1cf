#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace PopItGames::Common::Scripts {

// The toy shapes of the pop-it games: a soft silicone body with rows of bubbles inside its outline.
enum class PopItShape { Circle, Heart, Square, Hexagon, Star };

struct PopItToyLook {
    const char* name;       // template "PopItToy_<name>"
    PopItShape shape;
    engine::Color body;     // the colour of the body behind the bubbles
    std::vector<std::string> rowColours; // bubble colours, row by row from the top, repeating
};

const std::vector<PopItToyLook>& PopItToyLooks();
std::string PopItToyTemplate(const PopItToyLook& look);

// Centres of the bubbles inside a shape of radius 1, grouped in rows from the top, each row left to right.
std::vector<std::vector<engine::Vec2>> BubbleRows(PopItShape shape, float bubbleSpacing);

// Registers the body art and one "PopItToy_<name>" template per look (a PopItToyHandler with its rows).
void RegisterPopItToys();

inline constexpr float kToyRadius = 3.6f; // world half-size of a toy

} // namespace PopItGames::Common::Scripts
