#pragma once
#include "engine/assets/Font.h"
#include "engine/assets/Image.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    int pixelSize = 32;
    FontWeight weight = FontWeight::Bold;
    uint32_t color = 0xFFFFFFFF;  // 0xRRGGBBAA
    float outlineWidth = 0;       // pixels outside the letters; 0 = none
    uint32_t outlineColor = 0x000000FF;
    TextAlign align = TextAlign::Left;
    float wrapWidth = 0;  // pixels; 0 = break only at newlines
    float lineSpacing = 1;
};

// One glyph placed by Layout: pen position on its line's baseline, y down from the top of the text.
struct PlacedGlyph {
    unsigned glyph = 0;
    bool emoji = false;     // glyph is from the colour emoji font
    bool fallback = false;  // glyph is from TextLayout::fallbackFont
    float x = 0, y = 0;
    size_t cluster = 0;  // index of its first code point
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    std::vector<float> lineWidths;
    float width = 0;   // the box lines are aligned in
    float height = 0;  // lines times line height
    float ascender = 0;
    float lineHeight = 0;
    std::shared_ptr<Font> font, fallbackFont;
    int pixelSize = 0;

    Font* FontOf(const PlacedGlyph& g) const { return g.emoji ? nullptr : g.fallback ? fallbackFont.get() : font.get(); }
};

// Lays out and draws UTF-8 text in the rounded UI font, with emoji from the colour font.
class TextRasterizer {
public:
    static TextRasterizer& Shared();
    TextRasterizer() = default;
    // For tests or a custom face; a null font falls back to the default.
    explicit TextRasterizer(std::shared_ptr<Font> bold, std::shared_ptr<Font> medium = nullptr);

    std::shared_ptr<Font> FontFor(FontWeight weight);
    float LineHeight(int pixelSize, FontWeight weight = FontWeight::Bold);
    // Width of the widest line, without wrapping.
    float Measure(std::string_view utf8, int pixelSize, FontWeight weight = FontWeight::Bold);
    // The lines the text breaks into at maxWidth pixels: at spaces, at newlines, and inside words too long to fit.
    std::vector<std::string> Wrap(std::string_view utf8, int pixelSize, float maxWidth,
                                  FontWeight weight = FontWeight::Bold);
    TextLayout Layout(std::string_view utf8, const TextStyle& style);
    // The text tightly boxed (plus outline); empty for empty text or when no font loads.
    Image Render(std::string_view utf8, const TextStyle& style);

private:
    struct Item {
        unsigned glyph;
        Font* font;  // null for an emoji
        size_t start, length;
        char32_t cp;
        float advance;
    };
    std::vector<Item> Itemize(const std::u32string& cps, FontWeight weight, int pixelSize);
    static std::vector<std::vector<Item>> BreakLines(const std::vector<Item>& items, int pixelSize, float maxWidth);
    static float LineWidth(const std::vector<Item>& line, int pixelSize);
    static float Kerning(const Item& left, const Item& right, int pixelSize);

    std::shared_ptr<Font> bold_, medium_;
};

} // namespace engine
