#pragma once

namespace HarvestTimeGame {

// "HarvestTime": crops on their plants go into a basket with a tap or a drag and grow back one by one.
inline constexpr const char* kTemplate = "HarvestTime";

void RegisterHarvestTime();

} // namespace HarvestTimeGame
