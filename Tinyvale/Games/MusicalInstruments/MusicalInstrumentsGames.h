#pragma once

namespace MusicalInstruments {

// Registers the music toys' templates: the three keyboards, the instrument band and the rhyme balloons.
void RegisterMusicalInstrumentsGames();

} // namespace MusicalInstruments
