#pragma once

namespace Tinyvale::Games::Common::Scripts {

// Stored in template data: the values must not change.
enum class TutorialMode { SwipeSwiggle = 0, Tap = 1, SwipeStraight = 2, TapTemplate = 3 };

} // namespace Tinyvale::Games::Common::Scripts
