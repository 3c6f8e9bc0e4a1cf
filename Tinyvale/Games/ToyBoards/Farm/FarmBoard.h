/*
 * Lets other code reach the farm toys one at a time, through names that share the type ToyBuilder,
 * or set up the lot on one root; the root comes by reference, so it must exist before the call.
 */
#pragma once
#include "Tinyvale/Games/ToyBoards/Common/ToyBuilder.h"

namespace engine {
class GameObject;
}

// Builders of the farm board's toys, and the whole board.
namespace ToyBoards::Farm {

inline constexpr const char* kFarmToyBoard = "FarmToyBoard";

ToyBuilder AddAnimalHouse;
ToyBuilder AddGrass;
ToyBuilder AddSheepAndScissors;
ToyBuilder AddTractor;
ToyBuilder AddPotatoPatch;
ToyBuilder AddRainCloud;
ToyBuilder AddRoseAndCan;
ToyBuilder AddHenAndEggs;
ToyBuilder AddSurpriseEgg;
ToyBuilder AddHoneyJars;
ToyBuilder AddBeeTracing;
ToyBuilder AddFruitTree;
ToyBuilder AddCarrots;
ToyBuilder AddStrawberryPlant;
ToyBuilder AddGrinder;

void BuildFarmToyBoard(engine::GameObject& root);

} // namespace ToyBoards::Farm
