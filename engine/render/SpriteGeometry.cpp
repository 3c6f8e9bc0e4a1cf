#include "engine/render/SpriteGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Sprite.h"

namespace engine {

std::vector<SliceSpan> SliceAxis(float length, float natural, float bLo, float bHi, float uv0, float uv1, bool tiled) {
    std::vector<SliceSpan> spans;
    if (length <= 0 || natural <= 0) return spans;
    float du = uv1 - uv0;
    float uvLo = uv0 + du * (bLo / natural), uvHi = uv1 - du * (bHi / natural);
    float middleNatural = natural - bLo - bHi;
    if (bLo + bHi > length) {
        float k = length / (bLo + bHi);
        bLo *= k;
        bHi *= k;
    }
    if (bLo > 0) spans.push_back({0, bLo, uv0, uvLo});
    float m0 = bLo, m1 = length - bHi;
    if (m1 > m0) {
        if (!tiled || middleNatural <= 1e-6f) {
            spans.push_back({m0, m1, uvLo, uvHi});
        } else {
            // Past a few hundred tiles a row, tiles grow instead, so a huge size cannot flood the batch.
            constexpr float kMaxTiles = 256;
            float tile = std::max(middleNatural, (m1 - m0) / kMaxTiles);
            for (float p = m0; p < m1 - 1e-5f; p += tile) {
                float end = std::min(p + tile, m1);
                float frac = (end - p) / tile;
                spans.push_back({p, end, uvLo, uvLo + (uvHi - uvLo) * frac});
            }
        }
    }
    if (bHi > 0) spans.push_back({length - bHi, length, uvHi, uv1});
    return spans;
}

void SpriteLocalRect(const Sprite& sprite, const SpriteQuadOptions& o, Vec2& lo, Vec2& hi) {
    Vec2 size = o.drawMode == SpriteDrawMode::Simple ? sprite.size() : o.size;
    lo = {-sprite.pivot().x * size.x, -sprite.pivot().y * size.y};
    hi = lo + size;
    if (o.flipX) {
        float a = -hi.x, b = -lo.x;
        lo.x = a, hi.x = b;
    }
    if (o.flipY) {
        float a = -hi.y, b = -lo.y;
        lo.y = a, hi.y = b;
    }
}

void AppendSprite(DrawContext& ctx, const Sprite& sprite, const Mat4& world, const SpriteQuadOptions& o,
                  const DrawState& state) {
    Vec2 size = o.drawMode == SpriteDrawMode::Simple ? sprite.size() : o.size;
    Rect rect{-sprite.pivot().x * size.x, -sprite.pivot().y * size.y, size.x, size.y};
    if (!o.flipX && !o.flipY) {
        AppendSpriteInRect(ctx, sprite, world, rect, o.drawMode, o.color, state);
        return;
    }
    // Flipping mirrors around the pivot, the object's origin.
    Mat4 mirror;
    mirror.m[0] = o.flipX ? -1.f : 1.f;
    mirror.m[5] = o.flipY ? -1.f : 1.f;
    AppendSpriteInRect(ctx, sprite, world * mirror, rect, o.drawMode, o.color, state);
}

void AppendSpriteInRect(DrawContext& ctx, const Sprite& sprite, const Mat4& world, Rect rect, SpriteDrawMode mode,
                        Color color, const DrawState& state, float pixelsPerUnit) {
    Vec4 uv = sprite.uvRect();
    float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : sprite.pixelsPerUnit();
    Vec2 natural{sprite.rect().width / ppu, sprite.rect().height / ppu};
    Vec2 size{rect.width, rect.height};
    if (size.x <= 0 || size.y <= 0) return;
    Vec2 lo{rect.x, rect.y};

    SliceSpan xSimple{0, size.x, uv.x, uv.z}, ySimple{0, size.y, uv.y, uv.w};
    std::vector<SliceSpan> xs, ys;
    const SliceSpan* xb = &xSimple;
    const SliceSpan* yb = &ySimple;
    size_t nx = 1, ny = 1;
    bool tiled = mode == SpriteDrawMode::Tiled;
    if (tiled || (mode == SpriteDrawMode::Sliced && sprite.hasBorder())) {
        Vec4 b = sprite.border();
        xs = SliceAxis(size.x, natural.x, b.x / ppu, b.z / ppu, uv.x, uv.z, tiled);
        ys = SliceAxis(size.y, natural.y, b.y / ppu, b.w / ppu, uv.y, uv.w, tiled);
        xb = xs.data(), nx = xs.size();
        yb = ys.data(), ny = ys.size();
    }

    const float* m = world.m;
    Vertex q[4];
    q[0].SetColor(color);
    q[1] = q[2] = q[3] = q[0];
    auto put = [&](Vertex& v, float px, float py, float u, float vv) {
        float lx = lo.x + px, ly = lo.y + py;
        v.x = m[0] * lx + m[4] * ly + m[12];
        v.y = m[1] * lx + m[5] * ly + m[13];
        v.u = u, v.v = vv;
        v.lu = px / size.x, v.lv = py / size.y;
    };
    for (size_t j = 0; j < ny; ++j) {
        const SliceSpan& y = yb[j];
        for (size_t i = 0; i < nx; ++i) {
            const SliceSpan& x = xb[i];
            put(q[0], x.p0, y.p0, x.t0, y.t0);
            put(q[1], x.p1, y.p0, x.t1, y.t0);
            put(q[2], x.p1, y.p1, x.t1, y.t1);
            put(q[3], x.p0, y.p1, x.t0, y.t1);
            ctx.AddQuad(q, state);
        }
    }
}

} // namespace engine
