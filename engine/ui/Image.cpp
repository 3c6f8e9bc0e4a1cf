#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteGeometry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FillGeometry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDraw.h"

namespace engine::ui {

const std::shared_ptr<Sprite>& Image::sprite() const {
    if (!sprite_ && !spriteName_.empty() && !sized_) SpriteFor(128);
    return sprite_ ? sprite_ : sized_;
}

void Image::SetSprite(std::shared_ptr<Sprite> s) {
    sprite_ = std::move(s);
    spriteName_.clear();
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
    int bucket = (wanted + step - 1) / step * step;
    if (!sized_ || bucket > sizedHeight_ || bucket * 2 < sizedHeight_) {
        sized_ = SpriteCache::Get(spriteName_, bucket);
        sizedHeight_ = bucket;
    }
    return sized_.get();
}

Vec2 Image::PreferredSize() const {
    const auto& s = sprite();
    if (!s) return {-1, -1};
    float k = 100.f / s->pixelsPerUnit();
    if (auto* c = canvas()) k = c->referencePixelsPerUnit / s->pixelsPerUnit();
    return {s->rect().width * k, s->rect().height * k};
}

void Image::SetNativeSize() {
    Vec2 size = PreferredSize();
    if (auto* rt = rectTransform(); rt && size.x > 0) rt->SetSizeDelta(size);
}

Rect Image::DrawRect(const Rect& r, const Sprite* s) const {
    if (!preserveAspect || !s || s->rect().height <= 0 || r.height <= 0) return r;
    float aspect = s->rect().width / s->rect().height;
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
        verts.assign(shape.points.size(), Vertex{});
        for (size_t i = 0; i < verts.size(); ++i) {
            Vec2 n = shape.points[i];
            verts[i].x = d.x + n.x * d.width;
            verts[i].y = d.y + n.y * d.height;
            verts[i].u = uv.x + (uv.z - uv.x) * n.x;
            verts[i].v = uv.y + (uv.w - uv.y) * n.y;
            verts[i].lu = n.x;
            verts[i].lv = n.y;
            verts[i].SetColor(args.color);
        }
        args.AddTriangles(verts.data(), verts.size(), shape.indices.data(), shape.indices.size(), tex);
        return;
    }
    if (s && (type == Type::Sliced || type == Type::Tiled) && (s->hasBorder() || type == Type::Tiled)) {
        float ppu = s->pixelsPerUnit() / std::max(0.0001f, args.referencePixelsPerUnit * pixelsPerUnitMultiplier);
        AppendSpriteInRect(*args.ctx, *s, args.world, r, type == Type::Sliced ? SpriteDrawMode::Sliced : SpriteDrawMode::Tiled,
                           args.color, args.State(tex), ppu);
        return;
    }
    args.AddRect(DrawRect(r, s), uv, args.color, tex);
}

bool Image::CopyFieldsFrom(const Component& other) {
    auto* o = dynamic_cast<const Image*>(&other);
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
    sprite_ = o->sprite_;
    spriteName_ = o->spriteName_;
    return true;
}

void RawImage::Populate(const UiDrawArgs& args) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    Vec4 uv{uvRect.x, uvRect.y, uvRect.x + uvRect.width, uvRect.y + uvRect.height};
    args.AddRect(r, uv, args.color, texture.get());
}

void RawImage::SetNativeSize() {
    if (auto* rt = rectTransform(); rt && texture)
        rt->SetSizeDelta({texture->width() * uvRect.width, texture->height() * uvRect.height});
}

} // namespace engine::ui
