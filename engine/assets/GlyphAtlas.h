#pragma once
#include "engine/assets/AtlasPacker.h"
#include "engine/assets/Image.h"
#include "engine/assets/TextRasterizer.h"

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine {

// A glyph's place in the atlas plus what a text mesh needs to put it on screen.
struct AtlasGlyph {
    PackRect rect;                 // pixels in the atlas
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    float left = 0, top = 0;       // quad offset from the pen, pixels (top is up from the baseline)
    bool color = false;            // a colour emoji: draw as is, do not tint
    uint32_t lastUse = 0;          // the use window it was last asked for in
};

// Rasterized glyphs of any font and size, packed into one RGBA picture for the GPU. Text glyphs are
// white with coverage in alpha so a shader can tint them. The atlas grows when full; at its limit it
// starts over. Both change UVs, so Generation() goes up and cached quads must be rebuilt.
class GlyphAtlas {
public:
    explicit GlyphAtlas(int size = 512, int maxSize = 2048, int padding = 1);

    // Rasterizes and packs on first use; null for blank glyphs (spaces) or a glyph that cannot fit.
    // outlineWidth > 0 gives the glyph grown by that many pixels: draw those first in the outline
    // colour, then the plain glyphs on top. Emoji have no outline version and ignore it.
    const AtlasGlyph* Get(const TextLayout& layout, const PlacedGlyph& glyph, float outlineWidth = 0);
    const AtlasGlyph* TextGlyph(Font& font, unsigned glyph, int pixelSize, float outlineWidth = 0);
    const AtlasGlyph* EmojiGlyph(unsigned glyph, int pixelSize);

    const Image& Pixels() const { return *image_; }
    // The picture itself, for a texture to draw from without a copy of its own. Growing or starting
    // over makes a new picture; new glyphs are written into this one (see DirtyRect).
    std::shared_ptr<const Image> SharedPixels() const { return image_; }
    bool Dirty() const { return dirty_; }
    // The part of the picture written since MarkClean, x0, y0, x1, y1 in image rows (x1, y1 past the
    // end); empty when nothing was.
    std::array<int, 4> DirtyRect() const { return {dirtyX0_, dirtyY0_, dirtyX1_, dirtyY1_}; }
    void MarkClean() { dirty_ = false, dirtyX0_ = dirtyY0_ = dirtyX1_ = dirtyY1_ = 0; }
    int Generation() const { return generation_; }
    size_t Count() const { return glyphs_.size(); }

    // Starts a new use window: glyphs asked for from now on are the ones KeepRecent keeps.
    void NewUseWindow() { ++useWindow_; }
    // Drops the glyphs not asked for in the current use window and packs the rest afresh from the
    // starting size, when that makes the picture smaller (a screen with many sizes of text grew it; the
    // next need not keep that). Their pixels are copied, not drawn again. Answers the bytes freed.
    size_t KeepRecent();

private:
    struct Key {
        int font;  // 0 for emoji
        int pixelSize;
        unsigned glyph;
        int outlineQuarters;  // outline width in quarter pixels
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };

    const AtlasGlyph* Place(const Key& key, const Image& picture, float left, float top, bool color);
    void SetUvs(AtlasGlyph& glyph) const;

    std::shared_ptr<Image> image_;
    AtlasPacker packer_;
    int initialSize_;
    int maxSize_;
    uint32_t useWindow_ = 0;
    bool dirty_ = true;
    int dirtyX0_ = 0, dirtyY0_ = 0, dirtyX1_ = 0, dirtyY1_ = 0;
    int generation_ = 0;
    std::unordered_map<Key, AtlasGlyph, KeyHash> glyphs_;
};

} // namespace engine
