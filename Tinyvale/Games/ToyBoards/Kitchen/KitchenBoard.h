#pragma once
#include "engine/core/Math.h"

namespace BusyBoard::Common::Scripts {
struct BoardFrame;
}
namespace engine {
class GameObject;
}

// Builders of the kitchen board's toys, each under GamesParent at a point of a compartment (local to its
// centre), and the whole board.
namespace ToyBoards::Kitchen {

using BusyBoard::Common::Scripts::BoardFrame;

inline constexpr const char* kKitchenToyBoard = "KitchenToyBoard";

void AddBarbecue(const BoardFrame& frame, int compartment, engine::Vec2 at);
void AddVegGrill(const BoardFrame& frame, int compartment, engine::Vec2 at);
void AddFryingPan(const BoardFrame& frame, int compartment, engine::Vec2 at);
void AddGrater(const BoardFrame& frame, int compartment, engine::Vec2 at);
void AddJuicer(const BoardFrame& frame, int compartment, engine::Vec2 at);
void AddGlassAndSpoon(const BoardFrame& frame, int compartment, engine::Vec2 at);

void AddCakeOven(const BoardFrame& frame, int compartment, engine::Vec2 at);
void AddToaster(const BoardFrame& frame, int compartment, engine::Vec2 at);
void AddJuiceMachine(const BoardFrame& frame, int compartment, engine::Vec2 at);
void AddCoffeeMachine(const BoardFrame& frame, int compartment, engine::Vec2 at);
void AddRollingPin(const BoardFrame& frame, int compartment, engine::Vec2 at);

void AddBasin(const BoardFrame& frame, int compartment, engine::Vec2 at);
void AddMixer(const BoardFrame& frame, int compartment, engine::Vec2 at);
void AddPizza(const BoardFrame& frame, int compartment, engine::Vec2 at);
void AddCupRack(const BoardFrame& frame, int compartment, engine::Vec2 at);
void AddPlateRack(const BoardFrame& frame, int compartment, engine::Vec2 at);
void AddFridge(const BoardFrame& frame, int compartment, engine::Vec2 at);
void AddVanity(const BoardFrame& frame, int compartment, engine::Vec2 at);

void BuildKitchenToyBoard(engine::GameObject& root);

} // namespace ToyBoards::Kitchen
