#pragma once
#include <memory>

#include "engine/assets/Image.h"
#include "engine/render/Texture.h"

namespace SpriteColoring {

// Resizes pictures (downloaded icons, colouring pages) to the size a screen wants.
class TextureScaler {
public:
    // Resizes `tex` in place.
    static void scale(engine::Texture2D& tex, int width, int height, engine::FilterMode mode);
    // A resized copy; null for a missing source.
    static std::shared_ptr<engine::Texture2D> scaled(const engine::Texture2D* src, int width, int height, engine::FilterMode mode);
    // The pixel work of both, on plain pictures: nearest pixel or bilinear, sampled at pixel centres.
    static engine::Image Resample(const engine::Image& src, int width, int height, engine::FilterMode mode);
};

} // namespace SpriteColoring
