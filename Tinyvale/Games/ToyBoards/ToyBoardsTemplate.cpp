#include "Tinyvale/Games/ToyBoards/ToyBoardsTemplate.h"

#include "Tinyvale/Games/ToyBoards/Farm/FarmBoard.h"
#include "engine/core/Templates.h"

namespace ToyBoards {

void RegisterToyBoardGames() { engine::Templates::Register(Farm::kFarmToyBoard, Farm::BuildFarmToyBoard); }

} // namespace ToyBoards
