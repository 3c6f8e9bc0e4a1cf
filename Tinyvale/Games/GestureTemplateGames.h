#pragma once

namespace Tinyvale::Games {

// The game templates played by moving the device or by simple gestures: shake to fall, tilt and
// roam, tilt and draw, tap to gather, drag and bounce, tap along, swipe to shoot.
void RegisterGestureTemplateGames();

} // namespace Tinyvale::Games
