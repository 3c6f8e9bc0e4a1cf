#include "engine/render/SpriteRenderer.h"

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

StencilMode StencilFor(SpriteMaskInteraction m) {
    switch (m) {
    case SpriteMaskInteraction::VisibleInsideMask: return StencilMode::VisibleInside;
    case SpriteMaskInteraction::VisibleOutsideMask: return StencilMode::VisibleOutside;
    default: return StencilMode::None;
    }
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
    const Mat4& m = transform()->localToWorldMatrix();
    Vec3 lo = lb.min(), hi = lb.max();
    Bounds out(m.MultiplyPoint(lo), {});
    out.Encapsulate(m.MultiplyPoint({hi.x, lo.y, 0}));
    out.Encapsulate(m.MultiplyPoint({hi.x, hi.y, 0}));
    out.Encapsulate(m.MultiplyPoint({lo.x, hi.y, 0}));
    return out;
}

void SpriteRenderer::Emit(DrawContext& ctx) {
    if (!sprite || color.a <= 0.f) return;
    DrawState s = BaseState(sprite->texture().get());
    s.stencil = StencilFor(maskInteraction);
    AppendSprite(ctx, *sprite, transform()->localToWorldMatrix(), OptionsOf(*this), s);
}

const Texture* SpriteRenderer::sortTexture() const { return sprite ? sprite->texture().get() : nullptr; }

} // namespace engine
