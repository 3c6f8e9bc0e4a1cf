#pragma once

namespace ShapesToy {

// One shape character after another: each drops in, waits for a touch, does a trick (sometimes with
// copies of itself) and leaves for the next.
inline constexpr const char* kShapesToy = "ShapesToy";

void RegisterShapesToy();

} // namespace ShapesToy
