/*
 * Pairs each toy board's template key with the function that builds that board, so adding a board
 * means adding a Register call.
 */
#include "Tinyvale/Games/ToyBoards/ToyBoardsTemplate.h"

#include "Tinyvale/Games/ToyBoards/Farm/FarmBoard.h"
#include "Tinyvale/Games/ToyBoards/Kitchen/KitchenBoard.h"
#include "engine/core/Templates.h"

namespace ToyBoards {

void RegisterToyBoardGames() {
    engine::Templates::Register(Farm::kFarmToyBoard, Farm::BuildFarmToyBoard);
    engine::Templates::Register(Kitchen::kKitchenToyBoard, Kitchen::BuildKitchenToyBoard);
}

} // namespace ToyBoards
