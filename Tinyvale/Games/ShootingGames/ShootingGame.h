#pragma once

namespace Tinyvale::Games::ShootingGames {

// "ShootingGame": fruit of three colours drift down; a tapped cannon fires at the first fruit of its colour.
inline constexpr const char* kTemplate = "ShootingGame";

void RegisterShootingGame();

} // namespace Tinyvale::Games::ShootingGames
