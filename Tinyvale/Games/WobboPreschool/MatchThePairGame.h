#pragma once

namespace WobboPreschool {

// "MatchThePair": six bubbles on three coloured panels hide three pairs of pictures.
inline constexpr const char* kMatchThePairTemplate = "MatchThePair";

void RegisterMatchThePair();

} // namespace WobboPreschool
