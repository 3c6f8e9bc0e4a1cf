#pragma once
#include "engine/core/Math.h"

namespace BusyBoard::Common::Scripts { struct BoardFrame; }

// Builders of the tapped toys and the spring-back dials, for any board: each makes one toy under
// GamesParent at a point of a compartment (local to its centre).
namespace BusyBoard::TapToys {

using Common::Scripts::BoardFrame;

void AddDoor(const BoardFrame& frame, int compartment, engine::Vec2 at);
void AddLidBox(const BoardFrame& frame, int compartment, engine::Vec2 at);
void AddJackInTheBox(const BoardFrame& frame, int compartment, engine::Vec2 at);
void AddLightSwitch(const BoardFrame& frame, int compartment, engine::Vec2 at);
// A picture that mirrors itself on every press.
void AddFlipPicture(const BoardFrame& frame, int compartment, engine::Vec2 at);
void AddSprinkler(const BoardFrame& frame, int compartment, engine::Vec2 at);
void AddSunAndMoon(const BoardFrame& frame, int compartment, engine::Vec2 at);
void AddTrafficLight(const BoardFrame& frame, int compartment, engine::Vec2 at);
void AddAlarmBell(const BoardFrame& frame, int compartment, engine::Vec2 at);
// A two-sided card: 'A' (Apple) or 'B' (Ball).
void AddAlphabetCard(const BoardFrame& frame, int compartment, engine::Vec2 at, char letter);
void AddAnimalButton(const BoardFrame& frame, int compartment, engine::Vec2 at);
void AddTelephone(const BoardFrame& frame, int compartment, engine::Vec2 at);
void AddWaterPump(const BoardFrame& frame, int compartment, engine::Vec2 at);

} // namespace BusyBoard::TapToys
