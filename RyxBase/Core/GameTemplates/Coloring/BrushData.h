#pragma once
#include <memory>

#include "engine/core/Math.h"

namespace engine {
class Texture;
}

namespace RyxBase::Core::GameTemplates::Coloring {

struct BrushData {
    engine::Color BrushColor = engine::Color::Black();
    float BrushSize = 0.2f;
    // Pattern brush: additive paint with the part's own brush settings, laying PatternTexture tiled at
    // PatternScale (texels per canvas pixel) and tinted by BrushColor.
    bool UsePattern = false;
    std::shared_ptr<engine::Texture> PatternTexture;
    engine::Vec2 PatternScale{1, 1};
    // A bucket fill also stamps a gradient spot (not with a pattern brush).
    bool UseGradient = false;
    float GradientSize = 1;
    engine::Color GradientColor = engine::Color::White();
    std::shared_ptr<engine::Texture> GradientBrushTexture;
};

} // namespace RyxBase::Core::GameTemplates::Coloring
