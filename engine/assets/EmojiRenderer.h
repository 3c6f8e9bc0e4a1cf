#pragma once
#include "engine/assets/EmojiLigatures.h"
#include "engine/assets/Image.h"

#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

typedef struct FT_FaceRec_* FT_Face;

namespace engine {

// Placement of an emoji glyph against a text pen, as fractions of the font size.
struct EmojiMetrics {
    float left = 0, top = 0;    // bitmap offset from the pen (top is above the baseline)
    float width = 0, height = 0;
    float advance = 0;
};

// Colour emoji from the Noto Color Emoji bitmap font, scaled to any size.
class EmojiRenderer {
public:
    static EmojiRenderer& Shared();
    // Opens the font at path; an empty path asks fontconfig for Noto Color Emoji.
    explicit EmojiRenderer(const std::string& path = "");
    ~EmojiRenderer();
    EmojiRenderer(const EmojiRenderer&) = delete;
    EmojiRenderer& operator=(const EmojiRenderer&) = delete;

    bool Available() const { return face_ != nullptr; }
    bool HasGlyph(char32_t cp);
    // Groups code points into the glyphs the font draws: sequences it has one picture for become one
    // entry; joiners and variation selectors are folded into their neighbour. glyph 0 = not in the font.
    std::vector<ShapedGlyph> Shape(const std::u32string& codePoints);

    // A pixelSize square with the picture centred; empty when the font or glyph is missing.
    // A sequence without its own picture draws its first code point.
    Image Render(std::string_view utf8, int pixelSize);
    Image RenderGlyph(unsigned glyph, int pixelSize);
    // The glyph bitmap at size em pixels, kept in proportion to text (not squared off).
    Image RenderForText(unsigned glyph, float em);
    EmojiMetrics Metrics(unsigned glyph);
    // Lets go of the decoded pictures (what a screen change leaves unused); glyphs drawn again are
    // decoded again. Answers the bytes freed.
    size_t ReleasePictures();

private:
    const Image* Strike(unsigned glyph);  // the glyph at the font's native bitmap size, cached

    FT_Face face_ = nullptr;
    float strikePpem_ = 0;
    std::vector<LigatureLookup> ligatures_;
    struct StrikeGlyph {
        Image image;
        EmojiMetrics metrics;
    };
    std::map<unsigned, StrikeGlyph> strikes_;
    std::mutex mutex_;
};

} // namespace engine
