#pragma once

namespace MusicalInstruments {

// "RhymeBalloons": balloons rise as in the pop-the-balloon game, and each pop sings the next note of a
// nursery rhyme whose name is typed at the top; arrows beside it change the rhyme.
inline constexpr const char* kRhymeBalloons = "RhymeBalloons";

void RegisterRhymeBalloons();

} // namespace MusicalInstruments
