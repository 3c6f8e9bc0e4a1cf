#include "engine/assets/GlyphAtlas.h"

#include "engine/assets/EmojiRenderer.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

size_t GlyphAtlas::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<unsigned>()(k.glyph);
    for (int part : {k.font, k.pixelSize, k.outlineQuarters}) h = h * 1000003u ^ std::hash<int>()(part);
    return h;
}

GlyphAtlas::GlyphAtlas(int size, int maxSize, int padding)
    : image_(size, size), packer_(size, size, padding), maxSize_(std::max(size, maxSize)) {}

const AtlasGlyph* GlyphAtlas::Get(const TextLayout& layout, const PlacedGlyph& g, float outlineWidth) {
    if (g.emoji) return EmojiGlyph(g.glyph, layout.pixelSize);
    Font* font = layout.FontOf(g);
    return font ? TextGlyph(*font, g.glyph, layout.pixelSize, outlineWidth) : nullptr;
}

const AtlasGlyph* GlyphAtlas::TextGlyph(Font& font, unsigned glyph, int pixelSize, float outlineWidth) {
    int quarters = std::max(0, int(std::lround(outlineWidth * 4)));
    Key key{font.Id(), pixelSize, glyph, quarters};
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    GlyphBitmap bm = font.Rasterize(glyph, pixelSize, quarters / 4.0f);
    if (bm.width == 0 || bm.height == 0) return nullptr;
    Image picture(bm.width, bm.height);
    for (int y = 0; y < bm.height; ++y)
        for (int x = 0; x < bm.width; ++x) {
            uint8_t* p = picture.At(x, y);
            p[0] = p[1] = p[2] = 255;
            p[3] = bm.coverage[size_t(y) * bm.width + x];
        }
    return Place(key, picture, float(bm.left), float(bm.top), false);
}

const AtlasGlyph* GlyphAtlas::EmojiGlyph(unsigned glyph, int pixelSize) {
    Key key{0, pixelSize, glyph, 0};
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    EmojiRenderer& emoji = EmojiRenderer::Shared();
    Image picture = emoji.RenderForText(glyph, float(pixelSize));
    if (picture.Empty()) return nullptr;
    EmojiMetrics m = emoji.Metrics(glyph);
    return Place(key, picture, std::round(m.left * pixelSize), std::round(m.top * pixelSize), true);
}

const AtlasGlyph* GlyphAtlas::Place(const Key& key, const Image& picture, float left, float top, bool color) {
    auto rect = packer_.Insert(picture.width, picture.height);
    bool grew = false;
    while (!rect && (packer_.Width() < maxSize_ || packer_.Height() < maxSize_)) {
        int w = packer_.Width(), h = packer_.Height();
        (w <= h ? w : h) *= 2;
        w = std::min(w, maxSize_), h = std::min(h, maxSize_);
        Image bigger(w, h);
        for (int y = 0; y < image_.height; ++y)
            std::copy_n(image_.At(0, y), size_t(image_.width) * 4, bigger.At(0, y));
        image_ = std::move(bigger);
        packer_.Grow(w, h);
        ++generation_;
        grew = true;
        rect = packer_.Insert(picture.width, picture.height);
    }
    if (!rect) {
        // Full at the largest size: drop everything; glyphs in use come back on their next Get.
        Log::Info("glyph atlas full; starting over");
        glyphs_.clear();
        packer_.Reset();
        image_ = Image(image_.width, image_.height);
        ++generation_;
        rect = packer_.Insert(picture.width, picture.height);
        if (!rect) {
            Log::Warning("glyph atlas: a glyph is larger than the whole atlas");
            return nullptr;
        }
    }
    BlitExtruded(picture, image_, rect->x, rect->y, 0);
    AtlasGlyph g;
    g.rect = *rect;
    g.left = left;
    g.top = top;
    g.color = color;
    auto [it, inserted] = glyphs_.emplace(key, g);
    dirty_ = true;
    if (grew)
        for (auto& entry : glyphs_) SetUvs(entry.second);
    else
        SetUvs(it->second);
    return &it->second;
}

void GlyphAtlas::SetUvs(AtlasGlyph& g) const {
    float w = float(image_.width), h = float(image_.height);
    g.u0 = g.rect.x / w;
    g.v0 = g.rect.y / h;
    g.u1 = (g.rect.x + g.rect.w) / w;
    g.v1 = (g.rect.y + g.rect.h) / h;
}

} // namespace engine
