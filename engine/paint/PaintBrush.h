#pragma once
#include <memory>

#include "engine/core/Math.h"

namespace engine {

class Texture;

// The brush tool paints colour; the eraser brings the original picture back.
enum class PaintTool { Brush, Eraser };

struct PaintBrush {
    Color color = Color::Black();
    // Half the stamp's width in the painted object's own units (sprite units before the object's scale).
    float size = 0.1f;
    // Brush shape (its alpha); null paints a round brush.
    std::shared_ptr<Texture> sourceTexture;
};

} // namespace engine
