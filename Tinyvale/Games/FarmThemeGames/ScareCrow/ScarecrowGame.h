#pragma once

namespace ScareCrow {

// "Scarecrow": a scarecrow on a pole whose arms stretch when pulled and whose body swings.
inline constexpr const char* kTemplate = "Scarecrow";

void RegisterScarecrow();

} // namespace ScareCrow
