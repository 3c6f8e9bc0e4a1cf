#pragma once
#include "engine/core/Math.h"

namespace BusyBoard::Common::Scripts {
struct BoardFrame;
}
namespace engine {
class GameObject;
}

// Builders of the farm board's toys, each under GamesParent at a point of a compartment (local to its
// centre), and the whole board.
namespace ToyBoards::Farm {

using BusyBoard::Common::Scripts::BoardFrame;

inline constexpr const char* kFarmToyBoard = "FarmToyBoard";

void AddAnimalHouse(const BoardFrame& frame, int compartment, engine::Vec2 at);
void AddGrass(const BoardFrame& frame, int compartment, engine::Vec2 at);
void AddSheepAndScissors(const BoardFrame& frame, int compartment, engine::Vec2 at);
void AddTractor(const BoardFrame& frame, int compartment, engine::Vec2 at);
void AddPotatoPatch(const BoardFrame& frame, int compartment, engine::Vec2 at);
void AddRainCloud(const BoardFrame& frame, int compartment, engine::Vec2 at);
void AddRoseAndCan(const BoardFrame& frame, int compartment, engine::Vec2 at);
void AddHenAndEggs(const BoardFrame& frame, int compartment, engine::Vec2 at);
void AddSurpriseEgg(const BoardFrame& frame, int compartment, engine::Vec2 at);
void AddHoneyJars(const BoardFrame& frame, int compartment, engine::Vec2 at);
void AddBeeTracing(const BoardFrame& frame, int compartment, engine::Vec2 at);
void AddFruitTree(const BoardFrame& frame, int compartment, engine::Vec2 at);
void AddCarrots(const BoardFrame& frame, int compartment, engine::Vec2 at);
void AddStrawberryPlant(const BoardFrame& frame, int compartment, engine::Vec2 at);
void AddGrinder(const BoardFrame& frame, int compartment, engine::Vec2 at);

void BuildFarmToyBoard(engine::GameObject& root);

} // namespace ToyBoards::Farm
