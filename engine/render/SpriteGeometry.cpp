/*
 * Turns a sprite into textured quads for the draw context. AppendSprite works out the rect around
 * the pivot, folds any flip into the matrix and hands over to AppendSpriteInRect, which emits one
 * quad, a grid of spans or the sprite's trimmed bands. SliceAxis cuts a single axis into spans and
 * runs for x and y apart, their product making the grid. TrimSprite is a separate, earlier step:
 * it scans the picture's alpha, and its result counts only once set on the sprite.
 */
#include "engine/render/SpriteGeometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/assets/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

std::vector<SliceSpan> SliceAxis(float length, float natural, float bLo, float bHi, float uv0, float uv1, bool tiled) {
    std::vector<SliceSpan> spans;
    SliceAxis(length, natural, bLo, bHi, uv0, uv1, tiled, spans);
    return spans;
}

// With length 7, natural 4, borders 1 and 1 and uv 0 to 1, tiled, the spans are 0-1, 1-3, 3-5, 5-6
// and 6-7. The middle ones start at uv 0.25, and the cut-off tile 5-6 stops at 0.5 rather than
// 0.75.
void SliceAxis(float length, float natural, float bLo, float bHi, float uv0, float uv1, bool tiled, std::vector<SliceSpan>& spans) {
    spans.clear();
    if (length <= 0 || natural <= 0) return;
    float du = uv1 - uv0;
    float uvLo = uv0 + du * (bLo / natural), uvHi = uv1 - du * (bHi / natural);
    float middleNatural = natural - bLo - bHi;
    // Borders too big for the length shrink in proportion and leave no middle: 3 and 1 in a length
    // of 2 become 1.5 and 0.5. The uv cuts were taken before, so the border art is squeezed, not
    // cropped.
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
}

// Null means no trim, so the whole rect is drawn. That covers a picture not in memory, a rect
// reaching outside it and a result above `maxCoverage`.
std::shared_ptr<const SpriteTrim> TrimSprite(const Sprite& sprite, int bandCount, float maxCoverage, int minGap) {
    auto* texture = dynamic_cast<const Texture2D*>(sprite.texture().get());
    if (!texture || !texture->holdsPicture() || bandCount < 1) return nullptr;
    const Image& picture = texture->image();
    const Rect r = sprite.rect();
    const int rx = static_cast<int>(std::lround(r.x)), ry = static_cast<int>(std::lround(r.y));
    const int w = static_cast<int>(std::lround(r.width)), h = static_cast<int>(std::lround(r.height));
    if (w <= 0 || h <= 0 || rx < 0 || ry < 0 || rx + w > picture.width || ry + h > picture.height) return nullptr;
    // Per column of the rect, the lowest and highest row (from the bottom) with a visible texel.
    std::vector<int> low(static_cast<size_t>(w), h), high(static_cast<size_t>(w), -1);
    // Columns with nothing visible keep low = h and high = -1, which never win the min and max
    // below. Rows rise, so the latest hit is the highest.
    for (int y = 0; y < h; ++y) {
        const int row = picture.height - 1 - (ry + y); // the picture's rows run top-down
        for (int x = 0; x < w; ++x)
            if ((picture.Pixel(rx + x, row) & 0xFFu) != 0) {
                low[static_cast<size_t>(x)] = std::min(low[static_cast<size_t>(x)], y);
                high[static_cast<size_t>(x)] = y;
            }
    }
    auto trim = std::make_shared<SpriteTrim>();
    std::vector<std::pair<int, int>> runs;
    const int n = std::min(bandCount, w);
    float area = 0;
    for (int k = 0; k < n; ++k) {
        // Integer division spreads leftover columns with no gap or overlap: 10 columns in 4 bands
        // start at 0, 2, 5 and 7.
        const int c0 = k * w / n, c1 = (k + 1) * w / n;
        // Filtering near a band's sides reads the columns beside it, and a texel beyond its rows.
        int lo = h, hi = -1;
        for (int c = std::max(c0 - 1, 0); c < std::min(c1 + 1, w); ++c) {
            lo = std::min(lo, low[static_cast<size_t>(c)]);
            hi = std::max(hi, high[static_cast<size_t>(c)]);
        }
        if (hi < lo) continue; // nothing visible: the band draws no pixel
        const float fx0 = static_cast<float>(c0) / static_cast<float>(w), fx1 = static_cast<float>(c1) / static_cast<float>(w);
        // The runs of rows holding a visible texel, cut where a gap is long enough (with the margins
        // filtering needs on both sides of it).
        runs.assign(1, {lo, hi});
        if (minGap > 0) {
            runs.clear();
            int start = -1, last = -1;
            for (int y = lo; y <= hi; ++y) {
                bool seen = false;
                for (int c = std::max(c0 - 1, 0); c < std::min(c1 + 1, w) && !seen; ++c)
                    seen = (picture.Pixel(rx + c, picture.height - 1 - (ry + y)) & 0xFFu) != 0;
                if (!seen) continue;
                // Each run is later widened by a row on both sides, so a gap must outlast those:
                // with `minGap` 4, six empty rows stay joined, while seven split and leave five
                // undrawn.
                if (start >= 0 && y - last - 1 < minGap + 3) {
                    last = y;
                    continue;
                }
                if (start >= 0) runs.push_back({start, last});
                start = last = y;
            }
            if (start >= 0) runs.push_back({start, last});
        }
        for (const auto& [rlo, rhi] : runs) {
            const float fy0 = static_cast<float>(std::max(rlo - 1, 0)) / static_cast<float>(h);
            const float fy1 = static_cast<float>(std::min(rhi + 2, h)) / static_cast<float>(h);
            trim->bands.push_back({fx0, fx1, fy0, fy1});
            area += (fx1 - fx0) * (fy1 - fy0);
        }
    }
    // Bands do not overlap, so the sum is the drawn fraction of the rect.
    trim->coverage = area;
    if (area > maxCoverage) return nullptr;
    return trim;
}

void SpriteLocalRect(const Sprite& sprite, const SpriteQuadOptions& o, Vec2& lo, Vec2& hi) {
    Vec2 size = o.drawMode == SpriteDrawMode::Simple ? sprite.size() : o.size;
    lo = {-sprite.pivot().x * size.x, -sprite.pivot().y * size.y};
    hi = lo + size;
    // Negating reverses the ends, so they trade places to keep lo below hi: -1 to 3 flips to -3 to
    // 1.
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
    // Multiplied on the right, the mirror acts on local coordinates before `world` moves them, so
    // borders and tiles flip with the picture.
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
    // Also keeps the divisions by size in `put` away from zero.
    if (size.x <= 0 || size.y <= 0) return;
    Vec2 lo{rect.x, rect.y};

    SliceSpan xSimple{0, size.x, uv.x, uv.z}, ySimple{0, size.y, uv.y, uv.w};
    // Sliced and tiled sprites are drawn every frame: the spans' lists keep their room.
    thread_local std::vector<SliceSpan> xs, ys;
    // Simple sprites go through the grid loop as one span an axis. When slicing, these point into
    // the lists instead, which must not be refilled until the quads are out.
    const SliceSpan* xb = &xSimple;
    const SliceSpan* yb = &ySimple;
    size_t nx = 1, ny = 1;
    bool tiled = mode == SpriteDrawMode::Tiled;
    if (tiled || (mode == SpriteDrawMode::Sliced && sprite.hasBorder())) {
        Vec4 b = sprite.border();
        SliceAxis(size.x, natural.x, b.x / ppu, b.z / ppu, uv.x, uv.z, tiled, xs);
        SliceAxis(size.y, natural.y, b.y / ppu, b.w / ppu, uv.y, uv.w, tiled, ys);
        xb = xs.data(), nx = xs.size();
        yb = ys.data(), ny = ys.size();
    }

    const float* m = world.m;
    Vertex q[4];
    q[0].SetColor(color);
    q[1] = q[2] = q[3] = q[0];
    // `u` and `v` follow the span, while `lu` and `lv` run 0 to 1 across the whole rect however it
    // is split. Colour was set once above and is left alone.
    auto put = [&](Vertex& v, float px, float py, float u, float vv) {
        float lx = lo.x + px, ly = lo.y + py;
        v.x = m[0] * lx + m[4] * ly + m[12];
        v.y = m[1] * lx + m[5] * ly + m[13];
        v.u = u, v.v = vv;
        v.lu = px / size.x, v.lv = py / size.y;
    };
    // Bands are fractions of the whole rect, which fit only an unsplit picture, hence Simple
    // alone. An empty band list draws nothing.
    if (const SpriteTrim* trim = sprite.trim(); trim && mode == SpriteDrawMode::Simple) {
        // The same mapping as the whole quad, cut to the bands that show anything.
        for (const SpriteTrim::Band& b : trim->bands) {
            const float x0 = b.x0 * size.x, x1 = b.x1 * size.x, y0 = b.y0 * size.y, y1 = b.y1 * size.y;
            const float u0 = uv.x + (uv.z - uv.x) * b.x0, u1 = uv.x + (uv.z - uv.x) * b.x1;
            const float v0 = uv.y + (uv.w - uv.y) * b.y0, v1 = uv.y + (uv.w - uv.y) * b.y1;
            put(q[0], x0, y0, u0, v0);
            put(q[1], x1, y0, u1, v0);
            put(q[2], x1, y1, u1, v1);
            put(q[3], x0, y1, u0, v1);
            ctx.AddQuad(q, state);
        }
        return;
    }
    // Corners go from bottom-left round to top-left. Three spans an axis make nine quads, and an
    // axis with no spans makes none.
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
