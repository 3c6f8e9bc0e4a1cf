#pragma once
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Transform;
}
namespace engine::ui {
class Button;
}

namespace PopItGames::Common::Scripts {

// A picture button of the pop-it screens: a clear plate that takes the press, a white ring behind the
// icon (the child "Outline", hidden: it marks the chosen one) and the icon itself (the child "Icon").
engine::ui::Button* MakeIconButton(const std::string& name, engine::Transform* parent, engine::Vec2 anchor,
                                   engine::Vec2 pos, float size, const std::string& sprite);

} // namespace PopItGames::Common::Scripts
