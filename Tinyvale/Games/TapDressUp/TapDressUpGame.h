#pragma once

namespace Tinyvale::Games::TapDressUp {

inline constexpr const char* kTapDressUpTemplate = "TapDressUp";
inline constexpr const char* kPartButtonTemplate = "TapDressUp_PartButton";

// A bear in a bright room with a button each for its hat, top, bottom and shoes, three outfits each,
// and reset and camera buttons.
void RegisterTapDressUp();

} // namespace Tinyvale::Games::TapDressUp
