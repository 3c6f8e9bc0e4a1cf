#pragma once

// The workshop board's toy pictures, drawn from recipes under names starting "BusyBoard_".
namespace BusyBoard::Workshop::Art {
void RegisterWorkshopArt();
} // namespace BusyBoard::Workshop::Art
