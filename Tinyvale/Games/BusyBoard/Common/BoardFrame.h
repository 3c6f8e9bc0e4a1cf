#pragma once
#include <array>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine
class BusyBoardPositionHandler;

namespace BusyBoard::Common::Scripts {

class BusyBoardHandler;
class BoardSoundLoader;

// How a board is laid out: four compartments of one size in a wooden frame, centred where the fixed
// overview looks, so every board (busy, workshop, farm, kitchen) opens the same way.
struct BoardLayout {
    std::string BusyBoardName = "BusyBoard";           // the analytics event name
    engine::Color startColor{1.f, 0.93f, 0.8f, 1.f};    // the view's background from the intro on
    engine::Vec2 compartmentSize{19.6f, 10.8f};         // about one screen at the game screen's camera size
    float gap = 0.6f;                                   // wood between compartments
    float rim = 0.9f;                                   // wood around them
    float dragSpeed = 1;
    std::string bannerobject;                           // "" for a board without one
    std::array<std::string, 4> panelSprites{};          // "" gives the standard bright panels
};

// What BuildBoardFrame made. Toys go under gamesParent; compartments holds the four compartment
// centres (top-left, top-right, bottom-left, bottom-right) in world units.
struct BoardFrame {
    engine::GameObject* board = nullptr;
    BusyBoardHandler* handler = nullptr;
    BusyBoardPositionHandler* camera = nullptr;
    engine::Transform* gamesParent = nullptr;
    engine::Transform* centerPoint = nullptr;
    BoardSoundLoader* sounds = nullptr; // the toys' sounds arrive through it, over the first frames
    std::array<engine::Vec2, 4> compartments{};
    engine::Vec2 boardSize{};
};

// Builds the board into root: the bare board (its collider and the camera handler), the compartments,
// the toy register, GamesParent and centerPoint. The caller adds the toys and lets the template's
// creation hooks run.
BoardFrame BuildBoardFrame(engine::GameObject& root, const BoardLayout& layout);

// A toy's root object under GamesParent, at a point of a compartment (local to its centre).
engine::GameObject* AddToy(const BoardFrame& frame, const std::string& name, int compartment, engine::Vec2 local);

} // namespace BusyBoard::Common::Scripts
