#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class ParticleSystem;
class Sprite;
class SpriteRenderer;
class Transform;
} // namespace engine

// Pieces the gesture game templates share when they build themselves.
namespace Tinyvale::Games::GestureTemplates {

// A waiting burst of `pieces` confetti-like bits in `color`, played where a game moves it.
engine::ParticleSystem* AddBurst(engine::Transform* parent, const std::string& name, engine::Color color, int pieces, float speed);
// A child showing an emoji `height` world units tall (emoji pictures come at their font's own size).
engine::SpriteRenderer* AddEmoji(engine::Transform* parent, const std::string& name, const std::string& emoji, float height,
                                 engine::Vec3 localPosition, int order);
// An emoji picture drawn at the size AddEmoji uses, for looks swapped in later.
std::shared_ptr<engine::Sprite> EmojiSprite(const std::string& emoji, float height);

} // namespace Tinyvale::Games::GestureTemplates
