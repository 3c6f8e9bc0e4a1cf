#pragma once

namespace _QZ::Games::ColoringPopIt::Scripts {

// The side a new picture slides in from; the values are stored in template data.
enum class SlideDirection { None = 0, Left = 1, Right = 2 };

} // namespace _QZ::Games::ColoringPopIt::Scripts
