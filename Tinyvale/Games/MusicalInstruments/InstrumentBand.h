#pragma once

namespace MusicalInstruments {

// "MusicalInstruments": the instrument band, a side panel of six instruments (keyboard, xylophone,
// drums, guitar, trumpet, bells), each its own template that the catalogue lists under "Instruments".
inline constexpr const char* kMusicalInstruments = "MusicalInstruments";

void RegisterInstrumentBand();

} // namespace MusicalInstruments
