#pragma once
#include <string>
#include <vector>

namespace Tinyvale::Games::MixAndMatch {

inline constexpr const char* kMixAndMatchTemplate = "MixAndMatch";

// The animals of the game, each cut into "MixAndMatch_<Animal>_Top|Middle|Bottom" and whole as
// "MixAndMatch_<Animal>_Complete".
const std::vector<std::string>& MixAndMatchAnimals();
void RegisterMixAndMatch();

} // namespace Tinyvale::Games::MixAndMatch
