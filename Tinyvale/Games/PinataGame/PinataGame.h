#pragma once

namespace PinataGame {

// "Pinata": a pinata swings on its rope, the tenth tap bursts it and a wipe brings the next.
inline constexpr const char* kTemplate = "Pinata";

void RegisterPinata();

} // namespace PinataGame
