#pragma once
#include "engine/core/Math.h"

namespace BusyBoard::Common::Scripts {
struct BoardFrame;
}

namespace ToyBoards {

using BusyBoard::Common::Scripts::BoardFrame;

// What the farm and kitchen boards are put together from: each builder puts one toy under
// GamesParent at a point of a compartment (local to its centre).
using ToyBuilder = void(const BoardFrame& frame, int compartment, engine::Vec2 at);

} // namespace ToyBoards
