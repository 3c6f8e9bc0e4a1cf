#pragma once

namespace DolphinJump {

// "DolphinJump": dolphins and turtles swim across waving water and leap when tapped.
inline constexpr const char* kTemplate = "DolphinJump";

void RegisterDolphinJump();

} // namespace DolphinJump
