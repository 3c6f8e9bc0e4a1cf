#pragma once

namespace BusyBoard {
inline constexpr const char* kWorkshopBoardTemplate = "BusyBoardWorkshop";
// Registers the workshop board's template.
void RegisterWorkshopBoard();
} // namespace BusyBoard
