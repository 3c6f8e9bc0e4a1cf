#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

typedef struct FT_FaceRec_* FT_Face;

namespace engine {

enum class FontWeight { Bold, Medium };

struct FontMetrics {
    float ascender = 0;   // above the baseline, positive
    float descender = 0;  // below the baseline, positive
    float lineHeight = 0;
};

// A coverage bitmap of one glyph placed against the pen: left/top from the pen on the baseline (y up).
struct GlyphBitmap {
    int width = 0, height = 0;
    int left = 0, top = 0;
    std::vector<uint8_t> coverage;
};

// One outline font file opened with FreeType. Safe to use from several threads.
class Font {
public:
    // Null (with a log line) when the file cannot be opened.
    static std::shared_ptr<Font> Load(const std::string& path);
    // The rounded UI font (Quicksand), DejaVu Sans when it is missing. Null only if no font at all loads.
    static std::shared_ptr<Font> Default(FontWeight weight = FontWeight::Bold);
    // A wide-coverage face (DejaVu Sans) for letters the rounded font lacks, such as Cyrillic or Greek.
    static std::shared_ptr<Font> Fallback(FontWeight weight = FontWeight::Bold);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    int Id() const { return id_; }  // distinct per opened font, for caches
    const std::string& Path() const { return path_; }

    unsigned GlyphIndex(char32_t cp);  // 0 when the font lacks it
    float Advance(unsigned glyph, int pixelSize);
    float Kerning(unsigned left, unsigned right, int pixelSize);  // 0 without kerning data
    FontMetrics Metrics(int pixelSize);
    // outlineWidth > 0 gives the glyph grown by that many pixels on every side, for outlined text.
    GlyphBitmap Rasterize(unsigned glyph, int pixelSize, float outlineWidth = 0);

private:
    Font(FT_Face face, std::string path);
    void SetSize(int pixelSize);

    FT_Face face_;
    std::string path_;
    int id_;
    int currentSize_ = 0;
    std::unordered_map<uint64_t, float> advances_;  // (size, glyph) -> pixels; layout asks often
    std::mutex mutex_;
};

} // namespace engine
