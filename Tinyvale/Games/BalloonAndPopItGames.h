#pragma once

namespace Tinyvale::Games {

// Registers the templates of the balloon and pop-it games so the game screen can open them by name.
void RegisterBalloonAndPopItGames();

} // namespace Tinyvale::Games
