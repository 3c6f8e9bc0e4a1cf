#pragma once
#include <memory>

#include "engine/core/Math.h"

namespace engine {

class Sprite;
class Texture;

// The brush tool paints colour; the eraser brings the original picture back; the transparent eraser takes
// alpha away, so whatever lies behind the painted sprite shows through (a scratch card).
enum class PaintTool { Brush, Eraser, TransparentEraser };

struct PaintBrush {
    Color color = Color::Black();
    // Half the stamp's width in the painted object's own units (sprite units before the object's scale).
    float size = 0.1f;
    // Brush shape (its alpha); null paints a round brush.
    std::shared_ptr<Texture> sourceTexture;
    // The shape's pixels within sourceTexture (a sprite cut from an atlas); an empty rect is the whole texture.
    Rect sourceRect{};
    // A pattern brush lays patternTexture, tiled over the picture and tinted by `color`, instead of one colour.
    bool usePattern = false;
    std::shared_ptr<Texture> patternTexture;
    // Pattern texels per canvas pixel: 2 shows the pattern at half size.
    Vec2 patternScale{1, 1};

    // The sprite's own rect of its texture becomes the brush shape.
    void SetShape(const Sprite& sprite);
    void SetShape(std::shared_ptr<Texture> texture) {
        sourceTexture = std::move(texture);
        sourceRect = {};
    }
};

} // namespace engine
