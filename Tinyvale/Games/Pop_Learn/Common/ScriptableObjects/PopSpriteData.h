#pragma once
#include <memory>

#include "engine/render/Sprite.h"

namespace Tinyvale::Games::Pop_Learn::Common::ScriptableObjects {

// The looks of one pop-it shape, up and pressed in, each with the glossy layer drawn over it.
struct PopSpriteData {
    std::shared_ptr<engine::Sprite> unpoppedSprite;
    std::shared_ptr<engine::Sprite> unpoppedHighlight;
    std::shared_ptr<engine::Sprite> poppedSprite;
    std::shared_ptr<engine::Sprite> poppedHighlight;
};

} // namespace Tinyvale::Games::Pop_Learn::Common::ScriptableObjects
