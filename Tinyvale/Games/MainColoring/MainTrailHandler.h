#pragma once
#include "Tinyvale/Games/Common/DrawnTrail.h"

namespace Tinyvale::MainColoring {

// One stroke's trail in the main colouring game, in one plain colour.
class MainTrailHandler : public Games::Common::DrawnTrail {
protected:
    bool StrokeHeld() const override;
};

} // namespace Tinyvale::MainColoring
