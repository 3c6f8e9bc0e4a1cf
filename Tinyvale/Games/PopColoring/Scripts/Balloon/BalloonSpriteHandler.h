/*
 * Lets one balloon template wear different looks by swapping the sprite on the body renderer that
 * the template's builder assigned to it.
 */
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Sprite;
class SpriteRenderer;
} // namespace engine

namespace Tinyvale::Games::PopColoring::Scripts::Balloon {

class BalloonSpriteHandler : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> _balloonSpriteRenderer;
    void SetBalloonSprite(std::shared_ptr<engine::Sprite> sprite);
};

} // namespace Tinyvale::Games::PopColoring::Scripts::Balloon
