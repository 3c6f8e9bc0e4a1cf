#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class SpriteRenderer;
}

namespace RyxBase::GameUtils::Scripts {

// Stretches a sprite (not uniformly) so that it covers the visible screen exactly.
class ScaleSpriteToScreen : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer; // template data

    void Start() override;
};

} // namespace RyxBase::GameUtils::Scripts
