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
    AppendSprite(ctx, *sprite, transform()->localToWorldMatrix(), OptionsOf(*this), s);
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
    return true;
}

const Texture* SpriteRenderer::sortTexture() const { return sprite ? sprite->texture().get() : nullptr; }

} // namespace engine
