#pragma once
#include "Tinyvale/Games/Common/DrawnTrail.h"

namespace Tinyvale::GlowColoring {

// One stroke's glowing line: its colour (or a rainbow), the sparkles at its head, and a hum whose
// loudness follows the sparkles. Once the finger is up and the sparkles have died, only the line stays.
class TrailHandler : public Games::Common::DrawnTrail {
public:
    void SetRainbowColor();

protected:
    bool StrokeHeld() const override;
};

} // namespace Tinyvale::GlowColoring
