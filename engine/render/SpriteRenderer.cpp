#include "engine/render/SpriteRenderer.h"

#include <algorithm>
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

// `world` with its translation moved onto the nearest whole pixel of the target `ctx` draws into and,
// when it turns the sprite, its turn and scale onto steps that move the corners of the local box
// lo..hi a pixel at most (half a pixel from the place, half from the turn). The result is worked out
// from the whole steps alone, so two frames that round to them draw the same bits.
void SnapToPixel(const DrawContext& ctx, Mat4& world, Vec2 lo, Vec2 hi) {
    const float* v = ctx.viewProjection().m;
    const float w = static_cast<float>(ctx.targetWidth()), h = static_cast<float>(ctx.targetHeight());
    if (v[1] != 0 || v[4] != 0 || v[3] != 0 || v[7] != 0 || v[15] != 1 || v[0] == 0 || v[5] == 0 || w <= 0 || h <= 0) return;
    const float sx = v[0] * 0.5f * w, shiftX = (v[12] + 1.f) * 0.5f * w;
    const float sy = v[5] * 0.5f * h, shiftY = (v[13] + 1.f) * 0.5f * h;
    const float px = std::round(sx * world.m[12] + shiftX), py = std::round(sy * world.m[13] + shiftY);
    if (!std::isfinite(px) || !std::isfinite(py)) return;
    float* m = world.m;
    const float reach = std::max(std::fabs(lo.x), std::fabs(hi.x)) + std::max(std::fabs(lo.y), std::fabs(hi.y));
    if ((m[1] != 0 || m[4] != 0) && reach > 0) {
        // A corner's pixel moves by the entries' change times its local place: steps of a pixel over
        // the box's reach move none by more than half a pixel.
        const float stepX = 1.f / std::fabs(sx * reach), stepY = 1.f / std::fabs(sy * reach);
        for (int i : {0, 4}) m[i] = std::round(m[i] / stepX) * stepX;
        for (int i : {1, 5}) m[i] = std::round(m[i] / stepY) * stepY;
    }
    m[12] = (px - shiftX) / sx;
    m[13] = (py - shiftY) / sy;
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
    Vec2 lo, hi;
    SpriteLocalRect(*sprite, OptionsOf(*this), lo, hi);
    SnapToPixel(ctx, world, lo, hi);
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
