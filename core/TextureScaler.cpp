/*
 * Produces pictures at a new size by walking the output pixels and reading the source point each
 * one falls on. Both texture functions hand their pixels to Resample and treat an empty result as
 * a refusal, so a bad size never reaches a texture.
 */
#include "core/TextureScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace SpriteColoring {

engine::Image TextureScaler::Resample(const engine::Image& src, int width, int height, engine::FilterMode mode) {
    if (width <= 0 || height <= 0) {
        engine::Log::Warning("Texture scaler: a size of " + std::to_string(width) + "x" + std::to_string(height) + " was asked for");
        return {};
    }
    engine::Image out(width, height);
    // An empty source has no pixel to read, and the clamps below need an upper bound of at least
    // 0; the output is returned unsampled.
    if (src.Empty()) return out;
    const float sx = static_cast<float>(src.width) / width, sy = static_cast<float>(src.height) / height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* dst = out.At(x, y);
            // Pixel centres map to pixel centres: shrinking 4 pixels to 2 gives sx 2, so x 0 reads
            // at 0.5 and x 1 at 2.5.
            const float fx = (x + 0.5f) * sx - 0.5f, fy = (y + 0.5f) * sy - 0.5f;
            if (mode == engine::FilterMode::Point) {
                const int px = std::clamp(static_cast<int>(std::floor(fx + 0.5f)), 0, src.width - 1);
                const int py = std::clamp(static_cast<int>(std::floor(fy + 0.5f)), 0, src.height - 1);
                std::copy_n(src.At(px, py), 4, dst);
                continue;
            }
            const int x0 = std::clamp(static_cast<int>(std::floor(fx)), 0, src.width - 1);
            const int y0 = std::clamp(static_cast<int>(std::floor(fy)), 0, src.height - 1);
            const int x1 = std::min(x0 + 1, src.width - 1), y1 = std::min(y0 + 1, src.height - 1);
            // Enlarging 2 pixels to 4 puts x 0 at -0.25; the weight clamps to 0, so the edge pixel
            // is repeated instead of extrapolated.
            const float tx = std::clamp(fx - x0, 0.f, 1.f), ty = std::clamp(fy - y0, 0.f, 1.f);
            for (int c = 0; c < 4; ++c) {
                const float top = src.At(x0, y0)[c] * (1 - tx) + src.At(x1, y0)[c] * tx;
                const float bottom = src.At(x0, y1)[c] * (1 - tx) + src.At(x1, y1)[c] * tx;
                dst[c] = static_cast<uint8_t>(std::lround(top * (1 - ty) + bottom * ty));
            }
        }
    return out;
}

void TextureScaler::scale(engine::Texture2D& tex, int width, int height, engine::FilterMode mode) {
    engine::Image resized = Resample(tex.image(), width, height, mode);
    // The old picture and filter mode stay when nothing was produced.
    if (resized.Empty()) return;
    tex.SetFilterMode(mode);
    tex.SetImage(std::move(resized));
}

std::shared_ptr<engine::Texture2D> TextureScaler::scaled(const engine::Texture2D* src, int width, int height, engine::FilterMode mode) {
    if (!src) return nullptr;
    engine::Image resized = Resample(src->image(), width, height, mode);
    if (resized.Empty()) return nullptr;
    auto tex = engine::Texture2D::FromImage(std::move(resized));
    tex->SetFilterMode(mode);
    return tex;
}

} // namespace SpriteColoring
