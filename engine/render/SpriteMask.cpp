/*
 * Turns a mask's sprite into a world-space box and into stencil geometry, drawn through the same
 * AppendSprite path as visible sprites. Enabling hands the render system a bare pointer to the
 * mask and disabling withdraws it, so the two calls must stay paired.
 */
#include "engine/render/SpriteMask.h"

#include "engine/core/Transform.h"
#include "engine/render/DrawContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteGeometry.h"

namespace engine {

Bounds SpriteMask::bounds() const {
    if (!sprite) return Bounds(transform()->position(), {});
    Bounds lb = sprite->bounds();
    const Mat4& m = transform()->localToWorldMatrix();
    // All four corners are needed once the object turns: a square from (-1,-1) to (1,1) turned 45
    // degrees puts min and max at x = 0, a box with no width; the other two corners widen it to
    // about ±1.41.
    Bounds out(m.MultiplyPoint(lb.min()), {});
    out.Encapsulate(m.MultiplyPoint(lb.max()));
    out.Encapsulate(m.MultiplyPoint({lb.min().x, lb.max().y, 0}));
    out.Encapsulate(m.MultiplyPoint({lb.max().x, lb.min().y, 0}));
    return out;
}

void SpriteMask::EmitShape(DrawContext& ctx, StencilMode mode) {
    if (!sprite) return;
    DrawState s;
    s.texture = sprite->texture().get();
    // The caller picks the stencil operation, so one shape can serve different modes.
    s.stencil = mode;
    // A cutoff of zero would still drop nothing; keep a tiny one so transparent texels never mask.
    s.alphaCutoff = alphaCutoff > 0 ? alphaCutoff : 0.001f;
    AppendSprite(ctx, *sprite, transform()->localToWorldMatrix(), SpriteQuadOptions{}, s);
}

bool SpriteMask::CopyFieldsFrom(const Component& other) {
    auto* o = dynamic_cast<const SpriteMask*>(&other);
    // Another component type leaves every field here untouched.
    if (!o) return false;
    // Both masks then share one sprite object.
    sprite = o->sprite;
    alphaCutoff = o->alphaCutoff;
    isCustomRangeActive = o->isCustomRangeActive;
    frontSortingLayerID = o->frontSortingLayerID;
    frontSortingOrder = o->frontSortingOrder;
    backSortingLayerID = o->backSortingLayerID;
    backSortingOrder = o->backSortingOrder;
    return true;
}

void SpriteMask::OnEnable() {
    if (RenderSystem* rs = RenderSystem::Get()) rs->RegisterMask(this);
}

void SpriteMask::OnDisable() {
    if (RenderSystem* rs = RenderSystem::Current()) rs->UnregisterMask(this);
}

} // namespace engine
