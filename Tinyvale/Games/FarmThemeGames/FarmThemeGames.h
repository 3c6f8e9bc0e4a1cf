#pragma once

namespace Tinyvale::Games::FarmThemeGames {

// The farm toys that stand on their own: hay blocks, harvest time, scarecrow and planting.
void RegisterFarmThemeGames();

} // namespace Tinyvale::Games::FarmThemeGames
