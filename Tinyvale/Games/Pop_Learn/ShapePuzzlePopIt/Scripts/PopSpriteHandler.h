#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"

namespace Tinyvale::Games::Pop_Learn::ShapePuzzlePopIt::Scripts {

// One bubble's highlight layer, the shine drawn over its sprite.
class PopSpriteHandler : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> _highlightSpriteRenderer;

    void SetHighlight(const std::shared_ptr<engine::Sprite>& sprite) {
        if (_highlightSpriteRenderer && sprite) _highlightSpriteRenderer->sprite = sprite;
    }
};

} // namespace Tinyvale::Games::Pop_Learn::ShapePuzzlePopIt::Scripts
