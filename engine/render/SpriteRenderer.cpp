#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {
namespace {
SpriteQuadOptions OptionsOf(const SpriteRenderer& r) {
    SpriteQuadOptions o;
    o.drawMode = r.drawMode;
    o.size = r.size;
    o.flipX = r.flipX;
    o.flipY = r.flipY;
    o.color = r.color;
    return o;
}

// `world` with its translation moved onto the nearest whole pixel of the target `ctx` draws into. The
// place is worked out from the whole pixel alone, so two frames that round to it draw the same bits.
void SnapToPixel(const DrawContext& ctx, Mat4& world) {
    const float* v = ctx.viewProjection().m;
    const float w = static_cast<float>(ctx.targetWidth()), h = static_cast<float>(ctx.targetHeight());
    if (v[1] != 0 || v[4] != 0 || v[3] != 0 || v[7] != 0 || v[15] != 1 || v[0] == 0 || v[5] == 0 || w <= 0 || h <= 0) return;
    const float sx = v[0] * 0.5f * w, shiftX = (v[12] + 1.f) * 0.5f * w;
    const float sy = v[5] * 0.5f * h, shiftY = (v[13] + 1.f) * 0.5f * h;
    const float px = std::round(sx * world.m[12] + shiftX), py = std::round(sy * world.m[13] + shiftY);
    if (!std::isfinite(px) || !std::isfinite(py)) return;
    world.m[12] = (px - shiftX) / sx;
    world.m[13] = (py - shiftY) / sy;
}

} // namespace

Bounds SpriteRenderer::localBounds() const {
    if (!sprite) return Bounds{};
    Vec2 lo, hi;
    SpriteLocalRect(*sprite, OptionsOf(*this), lo, hi);
    return Bounds::FromMinMax(Vec3(lo, 0), Vec3(hi, 0));
}

Bounds SpriteRenderer::bounds() const {
    if (!sprite) return Bounds(transform()->position(), {});
    Bounds lb = localBounds();
    const float* m = transform()->localToWorldMatrix().m;
    // The box around a transformed box: centre moved, half-sizes through the absolute matrix.
    Vec3 c = lb.center, e = lb.extents;
    Bounds out;
    out.center = {m[0] * c.x + m[4] * c.y + m[12], m[1] * c.x + m[5] * c.y + m[13], m[2] * c.x + m[6] * c.y + m[14]};
    out.extents = {std::fabs(m[0]) * e.x + std::fabs(m[4]) * e.y, std::fabs(m[1]) * e.x + std::fabs(m[5]) * e.y,
                   std::fabs(m[2]) * e.x + std::fabs(m[6]) * e.y};
    return out;
}

void SpriteRenderer::Emit(DrawContext& ctx) {
    if (!sprite || color.a <= 0.f) return;
    DrawState s = BaseState(sprite->texture().get());
    s.stencil = StencilFor(maskInteraction);
    if (!pixelSnap) {
        AppendSprite(ctx, *sprite, transform()->localToWorldMatrix(), OptionsOf(*this), s);
        return;
    }
    Mat4 world = transform()->localToWorldMatrix();
    SnapToPixel(ctx, world);
    AppendSprite(ctx, *sprite, world, OptionsOf(*this), s);
}

bool SpriteRenderer::CopyFieldsFrom(const Component& other) {
    auto* o = dynamic_cast<const SpriteRenderer*>(&other);
    if (!o) return false;
    CopyRendererFields(*o);
    sprite = o->sprite;
    color = o->color;
    flipX = o->flipX;
    flipY = o->flipY;
    drawMode = o->drawMode;
    size = o->size;
    maskInteraction = o->maskInteraction;
    pixelSnap = o->pixelSnap;
    return true;
}

const Texture* SpriteRenderer::sortTexture() const { return sprite ? sprite->texture().get() : nullptr; }

} // namespace engine
