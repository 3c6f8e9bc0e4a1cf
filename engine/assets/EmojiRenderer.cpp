/*
 * Draws colour emoji out of a bitmap font. Text is decoded to code points, Shape turns those into
 * glyphs, Strike decodes a glyph's bitmap and caches it, and the render methods scale a copy of
 * it. mutex_ guards the strike cache and the face's state after construction, while FreeTypeMutex
 * covers opening and closing the face. If construction fails, face_ stays null and the drawing and
 * shaping calls answer with empty results.
 */
#include "engine/assets/EmojiRenderer.h"

#include "engine/assets/ArtPainter.h"
#include "engine/assets/AtlasPacker.h"
#include "engine/assets/FontFiles.h"
#include "engine/assets/Utf8.h"
#include "engine/core/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <algorithm>
#include <cmath>

namespace engine {

EmojiRenderer& EmojiRenderer::Shared() {
    static EmojiRenderer renderer;
    return renderer;
}

// Each early return leaves face_ null, which is what the other methods test before touching
// FreeType. A font without a usable GSUB table still works, but its sequences are not merged.
EmojiRenderer::EmojiRenderer(const std::string& requested) {
    std::string path = requested.empty() ? FindFontFile("Noto Color Emoji", "Noto Color Emoji") : requested;
    if (path.empty()) path = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
    FT_Library lib = FreeTypeLibrary();
    if (!lib) return;
    {
        std::lock_guard<std::mutex> lock(FreeTypeMutex());
        if (FT_New_Face(lib, path.c_str(), 0, &face_) != 0) {
            face_ = nullptr;
            Log::Warning("emoji: cannot open " + path + "; emoji will be blank");
            return;
        }
    }
    if (face_->num_fixed_sizes <= 0) {
        Log::Warning("emoji: " + path + " has no bitmap sizes; emoji will be blank");
        std::lock_guard<std::mutex> lock(FreeTypeMutex());
        FT_Done_Face(face_);
        face_ = nullptr;
        return;
    }
    // The largest strike (109 px in Noto) gives the best source for scaling.
    int best = 0;
    for (int i = 1; i < face_->num_fixed_sizes; ++i)
        if (face_->available_sizes[i].y_ppem > face_->available_sizes[best].y_ppem) best = i;
    // Bitmap fonts can't be set to an arbitrary size, so a strike is selected by index. This must
    // come before its ppem is read, as the metrics are those of the active size.
    FT_Select_Size(face_, best);
    strikePpem_ = face_->size->metrics.y_ppem;
    FT_Select_Charmap(face_, FT_ENCODING_UNICODE);

    FT_ULong length = 0;
    // With a null buffer the call reports just the table's length; the second call fills a buffer
    // of that size.
    if (FT_Load_Sfnt_Table(face_, TTAG_GSUB, 0, nullptr, &length) == 0 && length > 0) {
        std::vector<uint8_t> gsub(length);
        if (FT_Load_Sfnt_Table(face_, TTAG_GSUB, 0, gsub.data(), &length) == 0) ligatures_ = ParseGsubLigatures(gsub);
    }
}

EmojiRenderer::~EmojiRenderer() {
    if (!face_) return;
    std::lock_guard<std::mutex> lock(FreeTypeMutex());
    FT_Done_Face(face_);
}

bool EmojiRenderer::HasGlyph(char32_t cp) {
    if (!face_) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    return FT_Get_Char_Index(face_, FT_ULong(cp)) != 0;
}

std::vector<ShapedGlyph> EmojiRenderer::Shape(const std::u32string& cps) {
    std::vector<ShapedGlyph> run;
    if (!face_) return run;
    std::lock_guard<std::mutex> lock(mutex_);
    for (size_t i = 0; i < cps.size(); ++i) {
        // Variation selectors only ask for the emoji look; the font's sequences leave them out.
        if ((cps[i] == 0xFE0F || cps[i] == 0xFE0E) && !run.empty()) {
            // The selector lengthens the glyph before it: at index 1 after a glyph starting at 0,
            // the length becomes 2. A selector at the very start has no neighbour and gets its own
            // entry.
            run.back().length = i + 1 - run.back().start;
            continue;
        }
        run.push_back({uint16_t(FT_Get_Char_Index(face_, FT_ULong(cps[i]))), i, 1});
    }
    ApplyLigatures(ligatures_, run);
    // A joiner left over means the font has no picture for that sequence: it just sits between two.
    std::vector<ShapedGlyph> out;
    for (const auto& g : run) {
        char32_t first = cps[g.start];
        // Runs after the ligatures, so joiners and tag characters that took part in a match are
        // already gone. A leading one is kept, since there is nothing to fold it into.
        if (g.length == 1 && (first == 0x200D || (first >= 0xE0020 && first <= 0xE007F)) && !out.empty()) {
            out.back().length = g.start + g.length - out.back().start;
            continue;
        }
        out.push_back(g);
    }
    return out;
}

// Call with mutex_ held. The pointer leads into strikes_ and dies when ReleasePictures clears the
// map, so callers copy the image before unlocking.
const Image* EmojiRenderer::Strike(unsigned glyph) {
    auto it = strikes_.find(glyph);
    if (it != strikes_.end()) return it->second.image.Empty() ? nullptr : &it->second.image;
    // The entry is made before loading, so a failure leaves an empty image behind and the glyph
    // isn't tried again until the cache is cleared.
    StrikeGlyph& entry = strikes_[glyph];
    if (FT_Load_Glyph(face_, glyph, FT_LOAD_COLOR) != 0) return nullptr;
    FT_GlyphSlot slot = face_->glyph;
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return nullptr;
    const FT_Bitmap& bm = slot->bitmap;
    // Only colour bitmaps pass; an outline glyph rendered just above comes out grey and counts as
    // having no picture.
    if (bm.pixel_mode != FT_PIXEL_MODE_BGRA || bm.width == 0 || bm.rows == 0) return nullptr;
    // BGRA premultiplied bytes are cairo's ARGB32 layout on little-endian machines; read them as words.
    std::vector<uint32_t> words(size_t(bm.width) * bm.rows);
    for (unsigned y = 0; y < bm.rows; ++y) {
        const uint8_t* row = bm.buffer + ptrdiff_t(y) * bm.pitch;
        for (unsigned x = 0; x < bm.width; ++x) {
            const uint8_t* p = row + x * 4;
            // Bytes 10 20 30 FF (blue, green, red, alpha) become the word 0xFF302010, whatever the
            // machine's byte order.
            words[size_t(y) * bm.width + x] = uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
        }
    }
    entry.image = ImageFromPremultipliedArgb(reinterpret_cast<const uint8_t*>(words.data()), int(bm.width),
                                             int(bm.rows), int(bm.width * 4));
    // Dividing by the strike's ppem makes the metrics independent of size: 136 pixels at 109 ppem
    // is about 1.25 em. The advance is in 1/64 pixel, hence the extra division.
    float ppem = strikePpem_ > 0 ? strikePpem_ : 1;
    entry.metrics.left = slot->bitmap_left / ppem;
    entry.metrics.top = slot->bitmap_top / ppem;
    entry.metrics.width = bm.width / ppem;
    entry.metrics.height = bm.rows / ppem;
    entry.metrics.advance = (slot->advance.x / 64.0f) / ppem;
    return &entry.image;
}

size_t EmojiRenderer::ReleasePictures() {
    std::lock_guard<std::mutex> lock(mutex_);
    size_t bytes = 0;
    for (const auto& [glyph, strike] : strikes_)
        bytes += static_cast<size_t>(strike.image.width) * static_cast<size_t>(strike.image.height) * 4;
    // This also drops the metrics and the remembered failures, so a glyph that failed before gets
    // another try.
    strikes_.clear();
    return bytes;
}

EmojiMetrics EmojiRenderer::Metrics(unsigned glyph) {
    if (!face_) return {};
    std::lock_guard<std::mutex> lock(mutex_);
    // Strike fills the metrics as it decodes, so it has to run before they are read, under the
    // same lock.
    if (!Strike(glyph)) return {};
    return strikes_[glyph].metrics;
}

Image EmojiRenderer::RenderGlyph(unsigned glyph, int pixelSize) {
    if (!face_ || pixelSize <= 0 || glyph == 0) return Image();
    pixelSize = std::min(pixelSize, 4096);
    Image source;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const Image* strike = Strike(glyph);
        if (!strike) return Image();
        // Copied so that the slow scaling below runs without the lock.
        source = *strike;
    }
    // Fit the picture inside the square keeping its shape, on whole pixels so it stays sharp.
    float fit = std::min(float(pixelSize) / source.width, float(pixelSize) / source.height);
    // A 136 x 128 picture in a 64 square has fit 0.47, giving 64 x 60, and is then placed 2 pixels
    // down. The lower bound keeps very thin pictures at least one pixel wide.
    int w = std::clamp(int(std::lround(source.width * fit)), 1, pixelSize);
    int h = std::clamp(int(std::lround(source.height * fit)), 1, pixelSize);
    Image out(pixelSize, pixelSize);
    BlitExtruded(ScaleImage(source, w, h), out, (pixelSize - w) / 2, (pixelSize - h) / 2, 0);
    return out;
}

Image EmojiRenderer::RenderForText(unsigned glyph, float em) {
    if (!face_ || em <= 0 || glyph == 0) return Image();
    Image source;
    EmojiMetrics m;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const Image* strike = Strike(glyph);
        if (!strike) return Image();
        source = *strike;
        m = strikes_[glyph].metrics;
    }
    // The metrics are in em, so a 1.25 em wide picture at em 40 becomes 50 pixels wide. Small
    // sizes still give at least one pixel.
    return ScaleImage(source, std::max(1, int(std::lround(m.width * em))), std::max(1, int(std::lround(m.height * em))));
}

Image EmojiRenderer::Render(std::string_view utf8, int pixelSize) {
    std::u32string cps = DecodeUtf8(utf8);
    std::vector<ShapedGlyph> shaped = Shape(cps);
    if (shaped.empty()) return Image();
    // Only the first shaped glyph is drawn; whatever follows it in the text is ignored. Glyph 0
    // means the font lacks that character.
    if (shaped.front().glyph == 0) {
        Log::Warning("emoji: no picture for \"" + std::string(utf8) + "\"");
        return Image();
    }
    return RenderGlyph(shaped.front().glyph, pixelSize);
}

} // namespace engine
