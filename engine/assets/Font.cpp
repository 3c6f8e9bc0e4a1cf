/*
 * Loads scalable text fonts through FreeType and answers glyph lookups, advances, kerning, line
 * metrics and coverage bitmaps. Default and Fallback find one shared font per weight and keep it,
 * and Default turns to Fallback when its own family can't be loaded. The pixel size is state of
 * the face, so methods that depend on it take mutex_ and call SetSize before asking FreeType.
 * FreeTypeMutex is used for opening and closing faces.
 */
#include "engine/assets/Font.h"

#include "engine/assets/FontFiles.h"
#include "engine/core/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// Atomic because fonts may be created on several threads at once; each takes the next number.
std::atomic<int> nextFontId{1};

// Packs the rows tightly, stepping through the source by its pitch, which may include padding.
// Pixel modes other than grey and mono leave the coverage at zero.
GlyphBitmap CopyBitmap(const FT_Bitmap& bm, int left, int top) {
    GlyphBitmap out;
    out.width = int(bm.width);
    out.height = int(bm.rows);
    out.left = left;
    out.top = top;
    out.coverage.resize(size_t(out.width) * out.height);
    for (int y = 0; y < out.height; ++y) {
        const uint8_t* row = bm.buffer + ptrdiff_t(y) * bm.pitch;
        if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
            std::memcpy(&out.coverage[size_t(y) * out.width], row, out.width);
        } else if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
            // Mono rows hold eight pixels a byte, leftmost in the top bit: x = 10 tests mask 0x20
            // of byte 1.
            for (int x = 0; x < out.width; ++x)
                out.coverage[size_t(y) * out.width + x] = (row[x / 8] & (0x80 >> (x % 8))) ? 255 : 0;
        }
    }
    return out;
}

// One font per weight, looked up the first time it is asked for (also when the lookup failed).
class OncePerWeight {
public:
    // The finder runs with the lock held. Default's finder calls Fallback, which works because
    // each has its own static instance; sharing one would deadlock.
    template <class Find>
    std::shared_ptr<Font> Get(FontWeight weight, Find find) {
        std::lock_guard<std::mutex> lock(mutex_);
        int i = weight == FontWeight::Bold ? 0 : 1;
        if (!tried_[i]) {
            // Marked whatever the finder returns, so a null result is remembered and neither the
            // search nor its warnings repeat.
            tried_[i] = true;
            fonts_[i] = find(i == 0);
        }
        return fonts_[i];
    }

private:
    std::mutex mutex_;
    std::shared_ptr<Font> fonts_[2];
    bool tried_[2] = {false, false};
};

} // namespace

std::shared_ptr<Font> Font::Load(const std::string& path) {
    FT_Library lib = FreeTypeLibrary();
    if (!lib || path.empty()) return nullptr;
    FT_Face face = nullptr;
    {
        std::lock_guard<std::mutex> lock(FreeTypeMutex());
        if (FT_New_Face(lib, path.c_str(), 0, &face) != 0) {
            Log::Warning("fonts: cannot open font file " + path);
            return nullptr;
        }
    }
    // Sizes are set freely and outlines are stroked later, so a font with bitmaps alone is turned
    // away and its face closed here.
    if (!FT_IS_SCALABLE(face)) {
        Log::Warning("fonts: " + path + " has no outlines; not usable for text");
        std::lock_guard<std::mutex> lock(FreeTypeMutex());
        FT_Done_Face(face);
        return nullptr;
    }
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    return std::shared_ptr<Font>(new Font(face, path));
}

std::shared_ptr<Font> Font::Default(FontWeight weight) {
    static OncePerWeight fonts;
    return fonts.Get(weight, [](bool bold) {
        std::string path = FindFontFile(bold ? "Quicksand:style=Bold" : "Quicksand:style=Medium", "Quicksand");
        // The medium weight gets a second search under its full name before the family is given
        // up.
        if (path.empty() && !bold) path = FindFontFile("Quicksand Medium", "Quicksand");
        std::shared_ptr<Font> font = path.empty() ? nullptr : Load(path);
        if (!font) {
            Log::Warning("fonts: Quicksand not found, text falls back to DejaVu Sans");
            font = Fallback(bold ? FontWeight::Bold : FontWeight::Medium);
        }
        if (!font) Log::Error("fonts: no usable text font; text will be blank");
        return font;
    });
}

std::shared_ptr<Font> Font::Fallback(FontWeight weight) {
    static OncePerWeight fonts;
    return fonts.Get(weight, [](bool bold) {
        std::shared_ptr<Font> font =
            Load(FindFontFile(bold ? "DejaVu Sans:style=Bold" : "DejaVu Sans:style=Book", "DejaVu"));
        // Last resort for both weights, so medium text may come out bold. Load answers null for an
        // empty path, which makes a failed search end up here too.
        return font ? font : Load("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    });
}

Font::Font(FT_Face face, std::string path) : face_(face), path_(std::move(path)), id_(nextFontId++) {}

Font::~Font() {
    std::lock_guard<std::mutex> lock(FreeTypeMutex());
    FT_Done_Face(face_);
}

// Call with mutex_ held. Sizes are clamped, so 0 becomes 1 and 5000 becomes 2048, and setting the
// current size again costs nothing.
void Font::SetSize(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 2048);
    if (pixelSize == currentSize_) return;
    FT_Set_Pixel_Sizes(face_, 0, FT_UInt(pixelSize));
    currentSize_ = pixelSize;
}

unsigned Font::GlyphIndex(char32_t cp) {
    std::lock_guard<std::mutex> lock(mutex_);
    return FT_Get_Char_Index(face_, FT_ULong(cp));
}

float Font::Advance(unsigned glyph, int pixelSize) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The size fills the upper 32 bits and the glyph the lower, so size 32 with glyph 5 gives
    // 0x2000000005.
    uint64_t key = uint64_t(uint32_t(pixelSize)) << 32 | glyph;
    if (auto it = advances_.find(key); it != advances_.end()) return it->second;
    SetSize(pixelSize);
    // FreeType counts in 1/64 pixel, so 640 means 10 pixels. A glyph that fails to load is cached
    // with advance 0.
    float advance = FT_Load_Glyph(face_, glyph, FT_LOAD_DEFAULT) == 0 ? face_->glyph->advance.x / 64.0f : 0;
    advances_[key] = advance;
    return advance;
}

float Font::Kerning(unsigned left, unsigned right, int pixelSize) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Glyph 0 stands for a missing character, so pairs with it get no kerning.
    if (!FT_HAS_KERNING(face_) || left == 0 || right == 0) return 0;
    SetSize(pixelSize);
    FT_Vector k{0, 0};
    if (FT_Get_Kerning(face_, left, right, FT_KERNING_DEFAULT, &k) != 0) return 0;
    return k.x / 64.0f;
}

FontMetrics Font::Metrics(int pixelSize) {
    std::lock_guard<std::mutex> lock(mutex_);
    SetSize(pixelSize);
    const FT_Size_Metrics& m = face_->size->metrics;
    FontMetrics out;
    out.ascender = m.ascender / 64.0f;
    // FreeType gives the descender as negative below the baseline; here it is a positive depth, so
    // -320 becomes 5. The line height below is then at least ascender plus descender, which keeps
    // lines from overlapping.
    out.descender = -m.descender / 64.0f;
    out.lineHeight = std::max(m.height / 64.0f, out.ascender + out.descender);
    return out;
}

GlyphBitmap Font::Rasterize(unsigned glyph, int pixelSize, float outlineWidth) {
    std::lock_guard<std::mutex> lock(mutex_);
    SetSize(pixelSize);
    // Embedded bitmaps are refused because the stroker needs an outline.
    if (FT_Load_Glyph(face_, glyph, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return {};
    if (outlineWidth <= 0) {
        if (FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_NORMAL) != 0) return {};
        return CopyBitmap(face_->glyph->bitmap, face_->glyph->bitmap_left, face_->glyph->bitmap_top);
    }
    FT_Glyph g = nullptr;
    // Takes a copy out of the face's slot, which must be released with FT_Done_Glyph on each path
    // from here on.
    if (FT_Get_Glyph(face_->glyph, &g) != 0) return {};
    FT_Stroker stroker = nullptr;
    GlyphBitmap out;
    if (FT_Stroker_New(face_->glyph->library, &stroker) == 0) {
        // The radius is in 1/64 pixel and applies to either side of the outline, so a width of 3
        // is passed as 192 and the ring reaches 3 pixels outwards.
        FT_Stroker_Set(stroker, FT_Fixed(outlineWidth * 64), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
        // Stroking both borders and filling gives the glyph plus a ring around it.
        if (FT_Glyph_Stroke(&g, stroker, 1) == 0 && FT_Glyph_To_Bitmap(&g, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0) {
            // The conversion has replaced g with a bitmap glyph, which makes the cast valid. Its
            // pixels are copied before g is released below.
            auto* bg = reinterpret_cast<FT_BitmapGlyph>(g);
            out = CopyBitmap(bg->bitmap, bg->left, bg->top);
        }
        FT_Stroker_Done(stroker);
    }
    FT_Done_Glyph(g);
    return out;
}

} // namespace engine
