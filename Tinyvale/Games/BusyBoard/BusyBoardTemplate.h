#pragma once

namespace BusyBoard {

// "BusyBoard": the wooden busy board of four bright compartments and every toy on it.
inline constexpr const char* kBusyBoardTemplate = "BusyBoard";

// Registers the busy-board family's templates.
void RegisterBusyBoardGames();

} // namespace BusyBoard
