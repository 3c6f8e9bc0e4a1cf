/*
 * Declares the kitchen board's toy builders, which all share the ToyBuilder type, and the function
 * that builds the whole board on a root object. GameObject is only forward declared, because a
 * reference parameter needs no full type.
 */
#pragma once
#include "Tinyvale/Games/ToyBoards/Common/ToyBuilder.h"

namespace engine {
class GameObject;
}

// Builders of the kitchen board's toys, and the whole board.
namespace ToyBoards::Kitchen {

inline constexpr const char* kKitchenToyBoard = "KitchenToyBoard";

ToyBuilder AddBarbecue;
ToyBuilder AddVegGrill;
ToyBuilder AddFryingPan;
ToyBuilder AddGrater;
ToyBuilder AddJuicer;
ToyBuilder AddGlassAndSpoon;

ToyBuilder AddCakeOven;
ToyBuilder AddToaster;
ToyBuilder AddJuiceMachine;
ToyBuilder AddCoffeeMachine;
ToyBuilder AddRollingPin;

ToyBuilder AddBasin;
ToyBuilder AddMixer;
ToyBuilder AddPizza;
ToyBuilder AddCupRack;
ToyBuilder AddPlateRack;
ToyBuilder AddFridge;
ToyBuilder AddVanity;

void BuildKitchenToyBoard(engine::GameObject& root);

} // namespace ToyBoards::Kitchen
