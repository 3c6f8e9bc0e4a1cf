#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Sprite;
class SpriteRenderer;
class Transform;
} // namespace engine

// The busy boards' pictures, drawn from recipes: the wooden board, the bright compartment panels and
// every toy. Names start with "BusyBoard_".
namespace BusyBoard::Common::Scripts::BoardArt {

// Pixels per world unit the toys are drawn at: a little over what 1280 x 720 shows when the view holds
// one compartment (62.5), so they are sharp there and quick to draw when the board opens.
inline constexpr float kPpu = 72;

// The compartment panel colours, in board order (top-left, top-right, bottom-left, bottom-right).
inline constexpr const char* kPanelNames[4] = {"Sky", "Sun", "Mint", "Berry"};

// The board, its panels and the turning toys; it also registers the other toys' pictures.
void RegisterBoardArt();
// The tapped toys and the spring-back dials.
void RegisterToyArt();

// A sprite of `name` drawn for `worldHeight` units on screen.
std::shared_ptr<engine::Sprite> Sprite(const std::string& name, float worldHeight);
// A child object showing `name`, `worldHeight` units tall, at a local position and sorting order.
engine::SpriteRenderer* Picture(const std::string& objectName, engine::Transform* parent, const std::string& sprite,
                                engine::Vec2 position, float worldHeight, int order);
// A sliced panel `size` units large.
engine::SpriteRenderer* Panel(const std::string& objectName, engine::Transform* parent, const std::string& sprite,
                              engine::Vec2 position, engine::Vec2 size, int order);

} // namespace BusyBoard::Common::Scripts::BoardArt
