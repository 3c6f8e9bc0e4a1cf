#include "Tinyvale/Games/MusicalInstruments/MusicalInstrumentsGames.h"

#include "Tinyvale/Games/MusicalInstruments/KeyboardTemplates.h"

namespace MusicalInstruments {

void RegisterMusicalInstrumentsGames() { RegisterKeyboardTemplates(); }

} // namespace MusicalInstruments
