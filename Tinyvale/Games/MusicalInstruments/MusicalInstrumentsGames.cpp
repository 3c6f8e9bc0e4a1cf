/*
 * Gathers the separate registration calls of the music toys behind one function, so that a caller
 * needs only a single entry point.
 */
#include "Tinyvale/Games/MusicalInstruments/MusicalInstrumentsGames.h"

#include "Tinyvale/Games/MusicalInstruments/InstrumentBand.h"
#include "Tinyvale/Games/MusicalInstruments/KeyboardTemplates.h"
#include "Tinyvale/Games/MusicalInstruments/RhymeBalloonsGame.h"

namespace MusicalInstruments {

void RegisterMusicalInstrumentsGames() {
    RegisterKeyboardTemplates();
    RegisterRhymeBalloons();
    RegisterInstrumentBand();
}

} // namespace MusicalInstruments
