#pragma once

namespace RyxBase::GameTemplates::TapToGather {

// "TapToGather": fish swim across the sea; a tap drops food and the nearest fish turns, swims over and
// eats it.
inline constexpr const char* kTapToGatherGame = "TapToGather";

void RegisterTapToGather();

} // namespace RyxBase::GameTemplates::TapToGather
