#pragma once

namespace PlantingFun {

// "Planting": a tap on the soil grows a flower there for a few seconds.
inline constexpr const char* kTemplate = "Planting";

void RegisterPlanting();

} // namespace PlantingFun
