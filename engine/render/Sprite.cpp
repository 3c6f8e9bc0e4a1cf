/*
 * Makes sprites from a texture and a pixel rect, then derives world bounds and texture coordinates
 * from those on each call, so nothing derived is cached.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot, float ppu, Vec4 border) {
    auto s = std::make_shared<Sprite>();
    if (ppu <= 0) {
        Log::Warning("A sprite needs positive pixels per unit; using 100");
        ppu = 100.f;
    }
    s->texture_ = std::move(texture);
    s->rect_ = rect;
    s->pivot_ = pivot;
    s->ppu_ = ppu;
    s->border_ = border;
    if (s->texture_) s->name = s->texture_->name;
    return s;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, float ppu) {
    Rect r{};
    // Read before the move below empties `texture`; a null one leaves a zero rect.
    if (texture) r = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return Create(std::move(texture), r, {0.5f, 0.5f}, ppu);
}

Bounds Sprite::bounds() const {
    Vec2 sz = size();
    // The pivot is the local origin: a 200 by 100 pixel rect at 100 per unit with a centred pivot
    // spans (-1, -0.5) to (1, 0.5).
    Vec2 lo{-pivot_.x * sz.x, -pivot_.y * sz.y};
    return Bounds::FromMinMax(Vec3(lo, 0), Vec3(lo + sz, 0));
}

Vec4 Sprite::uvRect() const {
    if (!texture_ || texture_->width() == 0 || texture_->height() == 0) return {0, 0, 1, 1};
    float tw = static_cast<float>(texture_->width()), th = static_cast<float>(texture_->height());
    return {rect_.x / tw, rect_.y / th, rect_.xMax() / tw, rect_.yMax() / th};
}

} // namespace engine
