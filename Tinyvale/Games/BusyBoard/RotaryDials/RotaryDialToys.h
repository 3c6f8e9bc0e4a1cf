#pragma once
#include "engine/core/Math.h"

namespace BusyBoard::Common::Scripts { struct BoardFrame; }

// Builders of the turning toys, for any board: each makes one toy under GamesParent at a point of a
// compartment (local to its centre) and returns nothing a caller needs.
namespace BusyBoard::RotaryDials {

void AddClock(const Common::Scripts::BoardFrame& frame, int compartment, engine::Vec2 at);
void AddValve(const Common::Scripts::BoardFrame& frame, int compartment, engine::Vec2 at);
void AddOvenKnob(const Common::Scripts::BoardFrame& frame, int compartment, engine::Vec2 at);
// Four meshing gears in a zig-zag centred on `at`.
void AddGears(const Common::Scripts::BoardFrame& frame, int compartment, engine::Vec2 at);
void AddEmotionDial(const Common::Scripts::BoardFrame& frame, int compartment, engine::Vec2 at);

// The art rotation (degrees) a gear needs so its teeth fall in the gaps of a neighbour whose art
// rotation is `neighbour`, when the line from that neighbour to it points at `lineDegrees`; both
// turn by the same angle the opposite way.
float MeshingGearRotation(float neighbour, float lineDegrees, int teeth);

} // namespace BusyBoard::RotaryDials
