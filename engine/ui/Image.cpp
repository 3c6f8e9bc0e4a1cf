/*
 * Draws a sprite or texture into a UI rect, choosing the geometry that suits it. Populate gets art
 * fitting the on-screen height from SpriteFor, then takes the first case that applies: fill
 * triangles, a sliced or tiled sprite, trimmed bands, or a single rect. The sized sprite and the
 * bands are caches filled from const methods while drawing. Without a sprite the same path gives
 * untextured geometry in the plain colour.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/SpriteCache.h"
#include "engine/render/Texture.h"
#include "engine/render/SpriteGeometry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FillGeometry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDraw.h"

namespace engine::ui {

const std::shared_ptr<Sprite>& Image::sprite() const {
    // Callers may ask before anything was drawn, when no height is known yet; 128 stands in until
    // a draw asks for another size.
    if (!sprite_ && !spriteName_.empty() && !sized_) SpriteFor(128);
    return sprite_ ? sprite_ : sized_;
}

void Image::SetSprite(std::shared_ptr<Sprite> s) {
    sprite_ = std::move(s);
    spriteName_.clear();
    // The sized art belongs to the previous name, and SpriteFor would go on returning it if it
    // stayed.
    sized_.reset();
    sizedHeight_ = 0;
}

void Image::SetSprite(const std::string& name) {
    sprite_.reset();
    spriteName_ = name;
    sized_.reset();
    sizedHeight_ = 0;
}

void Image::SetFillAmount(float v) { fillAmount = mathf::Clamp01(v); }

const Sprite* Image::SpriteFor(float pixelHeight) const {
    if (sprite_) return sprite_.get();
    if (spriteName_.empty()) return nullptr;
    // Steps of resolution, so a growing rect does not redraw the art every frame.
    int wanted = static_cast<int>(std::ceil(std::max(16.f, std::min(pixelHeight, 2048.f))));
    int step = wanted <= 256 ? 32 : 128;
    // Rounds up to a whole step: a height of 40 asks for 64, and 300 asks for 384.
    int bucket = (wanted + step - 1) / step * step;
    // Asks again when the rect outgrows the art or needs less than half of it. Art held at 384
    // stays for a bucket of 192 and is replaced at 160, so small changes in size do not swap it
    // back and forth.
    if (!sized_ || bucket > sizedHeight_ || bucket * 2 < sizedHeight_) {
        sized_ = SpriteCache::Get(spriteName_, bucket);
        sizedHeight_ = bucket;
    }
    return sized_.get();
}

Vec2 Image::PreferredSize() const {
    const auto& s = sprite();
    if (!s) return {-1, -1};
    // Canvas units per sprite pixel: at 200 pixels per unit on a canvas with a reference of 100, a
    // 256 pixel sprite prefers 128 units.
    float k = 100.f / s->pixelsPerUnit();
    if (auto* c = canvas()) k = c->referencePixelsPerUnit / s->pixelsPerUnit();
    return {s->rect().width * k, s->rect().height * k};
}

void Image::SetNativeSize() {
    Vec2 size = PreferredSize();
    // A width of -1 means there is no sprite, and the rect keeps its size.
    if (auto* rt = rectTransform(); rt && size.x > 0) rt->SetSizeDelta(size);
}

Rect Image::DrawRect(const Rect& r, const Sprite* s) const {
    if (!preserveAspect || !s || s->rect().height <= 0 || r.height <= 0) return r;
    float aspect = s->rect().width / s->rect().height;
    // The rect is wider than the sprite, so height decides: a square sprite in a 200 by 100 rect
    // becomes 100 wide, 50 in from the left. Otherwise width decides and the spare height is
    // split.
    if (r.width / r.height > aspect) {
        float w = r.height * aspect;
        return {r.x + (r.width - w) / 2, r.y, w, r.height};
    }
    float h = r.width / aspect;
    return {r.x, r.y + (r.height - h) / 2, r.width, h};
}

void Image::Populate(const UiDrawArgs& args) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    if (r.width <= 0 || r.height <= 0) return;
    const Sprite* s = SpriteFor(r.height * args.pixelsPerUnit);
    Texture* tex = s ? s->texture().get() : nullptr;
    Vec4 uv = s ? s->uvRect() : Vec4{0, 0, 1, 1};
    if (type == Type::Filled) {
        // Shared by every filled image and kept between frames (a timer ring is drawn every frame).
        thread_local FillShape shape;
        thread_local std::vector<Vertex> verts;
        BuildFill(fillMethod, fillOrigin, fillClockwise, fillAmount, shape);
        if (shape.points.empty()) return;
        Rect d = DrawRect(r, s);
        // Assigning resets every vertex, as the kept list still holds the values of the last image
        // drawn.
        verts.assign(shape.points.size(), Vertex{});
        for (size_t i = 0; i < verts.size(); ++i) {
            Vec2 n = shape.points[i];
            verts[i].x = d.x + n.x * d.width;
            verts[i].y = d.y + n.y * d.height;
            verts[i].u = uv.x + (uv.z - uv.x) * n.x;
            verts[i].v = uv.y + (uv.w - uv.y) * n.y;
            // Position within the drawn rect, independent of where the sprite sits in its texture.
            verts[i].lu = n.x;
            verts[i].lv = n.y;
            verts[i].SetColor(args.color);
        }
        args.AddTriangles(verts.data(), verts.size(), shape.indices.data(), shape.indices.size(), tex);
        return;
    }
    // A sliced sprite without a border has nothing to keep unstretched and falls through to the
    // simpler cases; tiling needs no border.
    if (s && (type == Type::Sliced || type == Type::Tiled) && (s->hasBorder() || type == Type::Tiled)) {
        // The lower bound keeps the division finite when the multiplier is zero.
        float ppu = s->pixelsPerUnit() / std::max(0.0001f, args.referencePixelsPerUnit * pixelsPerUnitMultiplier);
        AppendSpriteInRect(*args.ctx, *s, args.world, r, type == Type::Sliced ? SpriteDrawMode::Sliced : SpriteDrawMode::Tiled,
                           args.color, args.State(tex), ppu);
        return;
    }
    if (const std::vector<Band>* bands = useSpriteMesh && s && !args.clip.material ? BandsFor(*s) : nullptr) {
        const Rect d = DrawRect(r, s);
        thread_local std::vector<Vertex> verts;
        thread_local std::vector<uint32_t> indices;
        verts.clear();
        indices.clear();
        for (const Band& b : *bands) {
            // Bands that meet share their edge's values, so no row of pixels is drawn twice or missed.
            const float xs[2] = {d.x + b.x0 * d.width, d.x + b.x1 * d.width}, ys[2] = {d.y + b.y0 * d.height, d.y + b.y1 * d.height};
            const float us[2] = {uv.x + (uv.z - uv.x) * b.x0, uv.x + (uv.z - uv.x) * b.x1};
            const float vs[2] = {uv.y + (uv.w - uv.y) * b.y0, uv.y + (uv.w - uv.y) * b.y1};
            // Indices are relative to the shared vertex list, so each band's must be offset by the
            // vertices already in it.
            const auto first = static_cast<uint32_t>(verts.size());
            for (int corner = 0; corner < 4; ++corner) {
                const int i = corner == 1 || corner == 2, j = corner >= 2; // around the band from its bottom left
                Vertex v;
                v.x = xs[i], v.y = ys[j], v.u = us[i], v.v = vs[j];
                v.lu = b.x0 + (b.x1 - b.x0) * static_cast<float>(i), v.lv = j ? b.y1 : b.y0;
                v.SetColor(args.color);
                verts.push_back(v);
            }
            for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(first + k);
        }
        args.AddTriangles(verts.data(), verts.size(), indices.data(), indices.size(), tex);
        return;
    }
    args.AddRect(DrawRect(r, s), uv, args.color, tex);
}

const std::vector<Image::Band>* Image::BandsFor(const Sprite& s) const {
    auto* tex = dynamic_cast<Texture2D*>(s.texture().get());
    if (!tex) return nullptr;
    // An empty list for the same texture and rect is an answer as well: banding gains nothing
    // there, and the texels are not scanned again.
    if (bandsTexture_ == tex->uniqueId() && bandsRect_ == s.rect()) return bands_.empty() ? nullptr : &bands_;
    // Not waited for: the plain rect draws until the picture is there.
    if (tex->painting()) return nullptr;
    // Recorded ahead of the checks below, so that a sprite they turn down is remembered too.
    bandsTexture_ = tex->uniqueId();
    bandsRect_ = s.rect();
    bands_.clear();
    const engine::Image& picture = tex->image();
    const int w = picture.width, h = picture.height;
    const Vec4 uv = s.uvRect();
    // The sprite's texels, texture space (rows from the bottom).
    const int c0 = std::clamp(static_cast<int>(std::floor(uv.x * w)), 0, w), c1 = std::clamp(static_cast<int>(std::ceil(uv.z * w)), 0, w);
    const int r0 = std::clamp(static_cast<int>(std::floor(uv.y * h)), 0, h), r1 = std::clamp(static_cast<int>(std::ceil(uv.w * h)), 0, h);
    if (c1 - c0 < 8 || r1 - r0 < 8 || static_cast<int>(picture.pixels.size()) < w * h * 4) return nullptr;
    // Per texture row, the first and last texel with any alpha, one beyond the sprite included (its
    // filtering reads them).
    const int sc0 = std::max(c0 - 1, 0), sc1 = std::min(c1 + 1, w);
    // These starting values mark a row without visible texels, and they drop out of the min and
    // max taken per band.
    std::vector<int> lo(static_cast<size_t>(h), INT32_MAX), hi(static_cast<size_t>(h), -1);
    for (int row = std::max(r0 - 1, 0); row < std::min(r1 + 1, h); ++row) {
        // The picture's rows run from the top and the texture's from the bottom: with 64 rows,
        // texture row 0 is picture row 63.
        const uint8_t* texels = picture.At(0, h - 1 - row);
        for (int x = sc0; x < sc1; ++x)
            if (texels[x * 4 + 3]) {
                lo[static_cast<size_t>(row)] = std::min(lo[static_cast<size_t>(row)], x);
                // Columns are read left to right, so the last one written is the rightmost.
                hi[static_cast<size_t>(row)] = x;
            }
    }
    constexpr int kBands = 16;
    const float width = static_cast<float>(c1 - c0), height = static_cast<float>(r1 - r0);
    bool trimmed = false;
    for (int k = 0; k < kBands; ++k) {
        // Integer bounds make each band end where the next begins: 100 rows give 0 to 6, then 6 to
        // 12. With fewer than 16 rows some bands come out empty and are skipped.
        const int b0 = r0 + (r1 - r0) * k / kBands, b1 = r0 + (r1 - r0) * (k + 1) / kBands;
        if (b1 <= b0) continue;
        // A sample in the band reads the rows beside it too; a sample under half a texel from a
        // visible one reads it.
        int first = INT32_MAX, last = -1;
        for (int row = std::max(b0 - 1, 0); row <= std::min(b1, h - 1); ++row)
            first = std::min(first, lo[static_cast<size_t>(row)]), last = std::max(last, hi[static_cast<size_t>(row)]);
        if (last < 0) {
            trimmed = true;
            continue;
        }
        // One texel of margin on both sides, with x1 exclusive: visible texels 10 to 20 give 9 to
        // 22. Clamping keeps the band inside the sprite.
        const int x0 = std::max(first - 1, c0), x1 = std::min(last + 2, c1);
        trimmed = trimmed || x0 > c0 || x1 < c1;
        bands_.push_back({static_cast<float>(b0 - r0) / height, static_cast<float>(b1 - r0) / height, static_cast<float>(x0 - c0) / width,
                          static_cast<float>(x1 - c0) / width});
    }
    // Nothing left out: the plain rect is the same and cheaper to set up.
    if (!trimmed) bands_.clear();
    return bands_.empty() ? nullptr : &bands_;
}

bool Image::CopyFieldsFrom(const Component& other) {
    auto* o = dynamic_cast<const Image*>(&other);
    // A component of another type leaves this one unchanged.
    if (!o) return false;
    color = o->color;
    raycastTarget = o->raycastTarget;
    material = o->material;
    type = o->type;
    fillMethod = o->fillMethod;
    fillOrigin = o->fillOrigin;
    fillClockwise = o->fillClockwise;
    fillAmount = o->fillAmount;
    preserveAspect = o->preserveAspect;
    pixelsPerUnitMultiplier = o->pixelsPerUnitMultiplier;
    useSpriteMesh = o->useSpriteMesh;
    sprite_ = o->sprite_;
    spriteName_ = o->spriteName_;
    return true;
}

void RawImage::Populate(const UiDrawArgs& args) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    // Turns corner and size into two corners: x 0.5 with width 0.5 spans u from 0.5 to 1.
    Vec4 uv{uvRect.x, uvRect.y, uvRect.x + uvRect.width, uvRect.y + uvRect.height};
    args.AddRect(r, uv, args.color, texture.get());
}

void RawImage::SetNativeSize() {
    // Only the shown part counts: a 512 pixel wide texture with a uvRect width of 0.5 gives 256.
    if (auto* rt = rectTransform(); rt && texture)
        rt->SetSizeDelta({texture->width() * uvRect.width, texture->height() * uvRect.height});
}

} // namespace engine::ui
