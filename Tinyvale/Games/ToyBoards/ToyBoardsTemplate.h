#pragma once

namespace ToyBoards {

// Registers the toy boards' templates: "FarmToyBoard" (barnyard, garden, hen house and orchard).
void RegisterToyBoardGames();

} // namespace ToyBoards
