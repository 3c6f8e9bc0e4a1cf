#pragma once
#include "engine/assets/AtlasPacker.h"
#include "engine/assets/Image.h"
#include "engine/assets/TextRasterizer.h"

#include <cstdint>
#include <unordered_map>

namespace engine {

// A glyph's place in the atlas plus what a text mesh needs to put it on screen.
struct AtlasGlyph {
    PackRect rect;                 // pixels in the atlas
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    float left = 0, top = 0;       // quad offset from the pen, pixels (top is up from the baseline)
    bool color = false;            // a colour emoji: draw as is, do not tint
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

    const Image& Pixels() const { return image_; }
    bool Dirty() const { return dirty_; }
    void MarkClean() { dirty_ = false; }
    int Generation() const { return generation_; }
    size_t Count() const { return glyphs_.size(); }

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

    Image image_;
    AtlasPacker packer_;
    int maxSize_;
    bool dirty_ = true;
    int generation_ = 0;
    std::unordered_map<Key, AtlasGlyph, KeyHash> glyphs_;
};

} // namespace engine
