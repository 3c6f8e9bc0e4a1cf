#pragma once

namespace ToyBoards {

// Registers the toy boards' templates: "FarmToyBoard" (barnyard, garden, hen house and orchard) and
// "KitchenToyBoard" (grills, pan and grater, juicer, fizzing glass).
void RegisterToyBoardGames();

} // namespace ToyBoards
