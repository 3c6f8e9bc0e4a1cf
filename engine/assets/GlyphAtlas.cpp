/*
 * Draws glyphs on demand, packs them into one shared picture and remembers where each went. A
 * request looks up its key first; on a miss it rasterizes text or renders an emoji, and both paths
 * end in Place, which finds room, copies the pixels and records the entry. Place may enlarge or
 * restart the atlas, while KeepRecent shrinks it between use windows. Whichever replaces the
 * picture also raises the generation and recomputes the UVs of the entries that remain.
 */
#include "engine/assets/GlyphAtlas.h"

#include "engine/assets/EmojiRenderer.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

namespace engine {

size_t GlyphAtlas::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<unsigned>()(k.glyph);
    for (int part : {k.font, k.pixelSize, k.outlineQuarters}) h = h * 1000003u ^ std::hash<int>()(part);
    return h;
}

GlyphAtlas::GlyphAtlas(int size, int maxSize, int padding)
    : image_(std::make_shared<Image>(size, size)), packer_(size, size, padding), initialSize_(size), maxSize_(std::max(size, maxSize)) {}

// The pointer returned refers to an entry inside glyphs_. Adding other glyphs does not move it,
// but starting over in Place or repacking in KeepRecent destroys it, so do not hold it across
// those. Growth keeps the pointer valid but changes the UVs behind it.
const AtlasGlyph* GlyphAtlas::Get(const TextLayout& layout, const PlacedGlyph& g, float outlineWidth) {
    if (g.emoji) return EmojiGlyph(g.glyph, layout.pixelSize);
    Font* font = layout.FontOf(g);
    return font ? TextGlyph(*font, g.glyph, layout.pixelSize, outlineWidth) : nullptr;
}

const AtlasGlyph* GlyphAtlas::TextGlyph(Font& font, unsigned glyph, int pixelSize, float outlineWidth) {
    // Widths are rounded to quarter pixels so that nearly equal outlines share one entry: 1.3
    // gives 5.2, then 5, and is drawn at 1.25. Negative widths become 0, the plain glyph. The
    // rounded value is also what gets rasterized, so the key and the picture agree.
    int quarters = std::max(0, int(std::lround(outlineWidth * 4)));
    Key key{font.Id(), pixelSize, glyph, quarters};
    if (auto it = glyphs_.find(key); it != glyphs_.end()) {
        it->second.lastUse = useWindow_;
        return &it->second;
    }
    GlyphBitmap bm = font.Rasterize(glyph, pixelSize, quarters / 4.0f);
    // A glyph without pixels takes no atlas space; null tells the caller there is no quad to draw.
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
    if (auto it = glyphs_.find(key); it != glyphs_.end()) {
        it->second.lastUse = useWindow_;
        return &it->second;
    }
    EmojiRenderer& emoji = EmojiRenderer::Shared();
    Image picture = emoji.RenderForText(glyph, float(pixelSize));
    if (picture.Empty()) return nullptr;
    EmojiMetrics m = emoji.Metrics(glyph);
    // The emoji's offsets are scaled by the pixel size, then rounded so the quad sits a whole
    // number of pixels from the pen: 0.06 at size 32 is 1.92, which becomes 2.
    return Place(key, picture, std::round(m.left * pixelSize), std::round(m.top * pixelSize), true);
}

const AtlasGlyph* GlyphAtlas::Place(const Key& key, const Image& picture, float left, float top, bool color) {
    auto rect = packer_.Insert(picture.width, picture.height);
    bool grew = false;
    // Doubles the shorter side, width first on a tie, until the glyph fits or both sides reach the
    // limit. With the defaults that is 512x512, 1024x512, 1024x1024, 2048x1024, 2048x2048.
    while (!rect && (packer_.Width() < maxSize_ || packer_.Height() < maxSize_)) {
        int w = packer_.Width(), h = packer_.Height();
        (w <= h ? w : h) *= 2;
        w = std::min(w, maxSize_), h = std::min(h, maxSize_);
        Image bigger(w, h);
        // Old rows keep their coordinates in the larger picture, so existing rects stay right and
        // only the UVs need recomputing.
        for (int y = 0; y < image_->height; ++y)
            std::copy_n(image_->At(0, y), size_t(image_->width) * 4, bigger.At(0, y));
        // A new picture, not one written over: a texture drawing from the old one keeps it until it
        // takes this one.
        image_ = std::make_shared<Image>(std::move(bigger));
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
        image_ = std::make_shared<Image>(image_->width, image_->height);
        ++generation_;
        rect = packer_.Insert(picture.width, picture.height);
        if (!rect) {
            Log::Warning("glyph atlas: a glyph is larger than the whole atlas");
            return nullptr;
        }
    }
    BlitExtruded(picture, *image_, rect->x, rect->y, 0);
    int x0 = rect->x, y0 = rect->y, x1 = rect->x + rect->w, y1 = rect->y + rect->h;
    // An empty dirty rect has x1 <= x0 and must be replaced, not merged, or its zeros would pull
    // the area to the corner. After that it is a bounding box: (20,0)-(30,12) and (31,0)-(40,15)
    // give (20,0)-(40,15).
    if (dirtyX1_ <= dirtyX0_) {
        dirtyX0_ = x0, dirtyY0_ = y0, dirtyX1_ = x1, dirtyY1_ = y1;
    } else {
        dirtyX0_ = std::min(dirtyX0_, x0), dirtyY0_ = std::min(dirtyY0_, y0);
        dirtyX1_ = std::max(dirtyX1_, x1), dirtyY1_ = std::max(dirtyY1_, y1);
    }
    AtlasGlyph g;
    g.rect = *rect;
    g.left = left;
    g.top = top;
    g.color = color;
    g.lastUse = useWindow_;
    auto [it, inserted] = glyphs_.emplace(key, g);
    dirty_ = true;
    // Growth changes the divisor for every entry: x = 256 is u 0.5 in a 512 wide picture but 0.25
    // at 1024. Without growth only the new entry needs UVs.
    if (grew)
        for (auto& entry : glyphs_) SetUvs(entry.second);
    else
        SetUvs(it->second);
    return &it->second;
}

// Plans the new layout in a separate packer, so each early return leaves the atlas as it was.
// Nothing is changed until glyphs_ is cleared, after the smaller size is confirmed.
size_t GlyphAtlas::KeepRecent() {
    std::vector<std::pair<Key, AtlasGlyph>> kept;
    for (const auto& [key, g] : glyphs_)
        if (g.lastUse == useWindow_) kept.push_back({key, g});
    if (kept.size() == glyphs_.size() && image_->width == initialSize_ && image_->height == initialSize_) return 0;
    // Tallest first packs a skyline tightest; ties by key keep the layout the same from run to run.
    std::sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) {
        if (a.second.rect.h != b.second.rect.h) return a.second.rect.h > b.second.rect.h;
        const Key &x = a.first, &y = b.first;
        return std::tie(x.font, x.pixelSize, x.glyph, x.outlineQuarters) < std::tie(y.font, y.pixelSize, y.glyph, y.outlineQuarters);
    });
    AtlasPacker packer(initialSize_, initialSize_, packer_.Padding());
    std::vector<PackRect> places;
    places.reserve(kept.size());
    for (const auto& [key, g] : kept) {
        auto rect = packer.Insert(g.rect.w, g.rect.h);
        while (!rect && (packer.Width() < maxSize_ || packer.Height() < maxSize_)) {
            int w = packer.Width(), h = packer.Height();
            (w <= h ? w : h) *= 2;
            packer.Grow(std::min(w, maxSize_), std::min(h, maxSize_));
            rect = packer.Insert(g.rect.w, g.rect.h);
        }
        if (!rect) return 0; // cannot happen: they all fitted before; keep the atlas as it is
        places.push_back(*rect);
    }
    size_t before = image_->pixels.size();
    // Repacking is worth it only if the picture shrinks. Going from 1024x1024 to 512x512 takes
    // 4194304 bytes down to 1048576 and frees 3145728.
    if (static_cast<size_t>(packer.Width()) * packer.Height() * 4 >= before) return 0;
    auto picture = std::make_shared<Image>(packer.Width(), packer.Height());
    glyphs_.clear();
    for (size_t i = 0; i < kept.size(); ++i) {
        AtlasGlyph g = kept[i].second;
        for (int y = 0; y < g.rect.h; ++y)
            std::copy_n(image_->At(g.rect.x, g.rect.y + y), size_t(g.rect.w) * 4, picture->At(places[i].x, places[i].y + y));
        // The old rect is the source of the copy above, so it is overwritten only once the rows
        // have been moved.
        g.rect = places[i];
        glyphs_.emplace(kept[i].first, g);
    }
    image_ = std::move(picture);
    packer_ = std::move(packer);
    // SetUvs divides by the size of image_, so the new picture must already be in place.
    for (auto& entry : glyphs_) SetUvs(entry.second);
    ++generation_;
    dirty_ = true;
    // The old coordinates mean nothing in the new picture. Dirty with an empty rect is also the
    // state a new atlas starts in.
    dirtyX0_ = dirtyY0_ = dirtyX1_ = dirtyY1_ = 0;
    return before - image_->pixels.size();
}

void GlyphAtlas::SetUvs(AtlasGlyph& g) const {
    float w = float(image_->width), h = float(image_->height);
    g.u0 = g.rect.x / w;
    g.v0 = g.rect.y / h;
    g.u1 = (g.rect.x + g.rect.w) / w;
    g.v1 = (g.rect.y + g.rect.h) / h;
}

} // namespace engine
