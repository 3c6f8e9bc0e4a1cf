#pragma once

namespace Tinyvale::Games {

// Registers the templates of every game family: the one list the program and its tests share.
void RegisterAllGames();

} // namespace Tinyvale::Games
