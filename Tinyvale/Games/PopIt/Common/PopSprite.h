#pragma once
#include <memory>

#include "engine/render/Sprite.h"

namespace PopItGames::Common::Scripts {

// The two looks of the bubbles of one row.
struct PopSprite {
    std::shared_ptr<engine::Sprite> normal;
    std::shared_ptr<engine::Sprite> popped;
};

} // namespace PopItGames::Common::Scripts
