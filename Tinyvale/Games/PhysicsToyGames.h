#pragma once

namespace Tinyvale::Games {

// Registers the physics toys (demolition, ball drop, pinata, dolphins, birds, anti-gravity, swarm, penguins).
void RegisterPhysicsToyGames();

} // namespace Tinyvale::Games
