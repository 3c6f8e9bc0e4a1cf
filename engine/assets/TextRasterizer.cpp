/*
 * Turns UTF-8 text into positioned glyphs and then into one image, mixing letters with colour
 * emoji. Decoded code points go through Itemize, which maps them to glyph items with advances, and
 * then BreakLines, which groups the items into lines. Measure, Wrap and Layout share this chain,
 * with LineWidth and Kerning supplying the widths. Render starts from a Layout, rasterizes its
 * glyphs and blends them onto a Canvas. The state kept between calls is the pair of optional fonts
 * that FontFor chooses from.
 */
#include "engine/assets/TextRasterizer.h"

#include "engine/assets/ArtPainter.h"
#include "engine/assets/EmojiRenderer.h"
#include "engine/assets/Utf8.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool IsSpace(char32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000 || cp == 0xA0; }

// Premultiplied 0xAARRGGBB canvas with source-over blending, so outline and fill passes mix properly.
struct Canvas {
    int width, height;
    std::vector<uint32_t> px;
    Canvas(int w, int h) : width(w), height(h), px(size_t(w) * h, 0) {}

    // Colour comes in straight, not premultiplied: mix scales it by alpha while adding what is
    // already there. White at alpha 128 over opaque black gives 128 in each colour channel and 128
    // + 127 = 255 for alpha, so the pixel stays opaque.
    void Blend(int x, int y, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
        if (x < 0 || y < 0 || x >= width || y >= height || a == 0) return;
        uint32_t& d = px[size_t(y) * width + x];
        uint32_t inv = 255 - a;
        auto mix = [&](int shift, uint32_t s) {
            uint32_t dc = (d >> shift) & 255;
            return std::min<uint32_t>(255, (s * a + 127) / 255 + (dc * inv + 127) / 255) << shift;
        };
        d = mix(24, 255) | mix(16, r) | mix(8, g) | mix(0, b);
    }
    void Coverage(const GlyphBitmap& bm, int ox, int oy, uint32_t rgba) {
        uint32_t r = rgba >> 24, g = (rgba >> 16) & 255, b = (rgba >> 8) & 255, a = rgba & 255;
        for (int y = 0; y < bm.height; ++y)
            for (int x = 0; x < bm.width; ++x) {
                uint32_t c = bm.coverage[size_t(y) * bm.width + x];
                // Glyph coverage and colour alpha multiply: coverage 128 at alpha 128 blends at
                // (16384 + 127) / 255 = 64.
                Blend(ox + x, oy + y, r, g, b, (c * a + 127) / 255);
            }
    }
    void Picture(const Image& img, int ox, int oy) {
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                const uint8_t* p = img.At(x, y);
                Blend(ox + x, oy + y, p[0], p[1], p[2], p[3]);
            }
    }
};

} // namespace

TextRasterizer& TextRasterizer::Shared() {
    static TextRasterizer rasterizer;
    return rasterizer;
}

TextRasterizer::TextRasterizer(std::shared_ptr<Font> bold, std::shared_ptr<Font> medium)
    : bold_(std::move(bold)), medium_(std::move(medium)) {}

// A Medium request takes bold_ when only that was supplied, but a Bold request never takes medium_
// and goes to Font::Default instead. The result may be null, so callers test it.
std::shared_ptr<Font> TextRasterizer::FontFor(FontWeight weight) {
    if (weight == FontWeight::Medium && medium_) return medium_;
    if (weight == FontWeight::Bold && bold_) return bold_;
    if (weight == FontWeight::Medium && bold_ && !medium_) return bold_;
    return Font::Default(weight);
}

float TextRasterizer::LineHeight(int pixelSize, FontWeight weight) {
    auto font = FontFor(weight);
    return font ? font->Metrics(pixelSize).lineHeight : 0;
}

// Each item records where it starts in cps and how many code points it covers, which lets Wrap cut
// the original text and Layout fill in clusters. Some code points produce no item, so an item's
// position in the list is not its code point index.
std::vector<TextRasterizer::Item> TextRasterizer::Itemize(const std::u32string& cps, FontWeight weight, int pixelSize) {
    std::vector<Item> items;
    std::shared_ptr<Font> font = FontFor(weight);
    if (!font) return items;
    std::shared_ptr<Font> fallback;
    EmojiRenderer& emoji = EmojiRenderer::Shared();
    for (size_t i = 0; i < cps.size();) {
        char32_t cp = cps[i];
        if (cp == '\n' || cp == '\r') {
            // A CR LF pair is one break.
            size_t len = (cp == '\r' && i + 1 < cps.size() && cps[i + 1] == '\n') ? 2 : 1;
            items.push_back({0, font.get(), i, len, '\n', 0});
            i += len;
            continue;
        }
        unsigned glyph = font->GlyphIndex(cp);
        bool askedForEmoji = i + 1 < cps.size() && cps[i + 1] == 0xFE0F;
        // There are three ways into the emoji font: the code point is an emoji by default, FE0F
        // follows it, or the text font has no glyph while the emoji font does. Without an
        // available emoji font, the text path below handles the code point.
        bool wantEmoji = IsEmojiCodePoint(cp) || askedForEmoji || (glyph == 0 && !IsSpace(cp) && emoji.HasGlyph(cp));
        if (wantEmoji && emoji.Available()) {
            // Neighbouring emoji and joiners are shaped together, because a sequence can merge
            // only when seen whole. A keycap such as 1, FE0F, 20E3 becomes one run of three code
            // points.
            size_t end = i + 1;
            while (end < cps.size() && (IsEmojiCodePoint(cps[end]) || IsEmojiJoiner(cps[end]))) ++end;
            std::u32string run = cps.substr(i, end - i);
            for (const ShapedGlyph& g : emoji.Shape(run)) {
                if (g.glyph == 0) continue;
                float advance = emoji.Metrics(g.glyph).advance * pixelSize;
                items.push_back({g.glyph, nullptr, i + g.start, g.length, run[g.start], advance});
            }
            i = end;
            continue;
        }
        if (IsEmojiJoiner(cp)) {
            ++i;
            continue;
        }
        Font* face = font.get();
        if (glyph == 0 && !IsSpace(cp)) {
            // Letters the rounded font lacks come from the wide-coverage one.
            if (!fallback) fallback = Font::Fallback(weight);
            if (unsigned g = fallback ? fallback->GlyphIndex(cp) : 0) {
                glyph = g;
                face = fallback.get();
            }
        }
        items.push_back({glyph, face, i, 1, cp, face->Advance(glyph, pixelSize)});
        ++i;
    }
    return items;
}

// Glyph numbers mean something only within one font, so pairs across fonts, or with an emoji, get
// no kerning.
float TextRasterizer::Kerning(const Item& left, const Item& right, int pixelSize) {
    if (!left.font || left.font != right.font) return 0;
    return left.font->Kerning(left.glyph, right.glyph, pixelSize);
}

// Trailing spaces are left out, so they neither force a wrap nor push centred or right-aligned
// text sideways; leading spaces count.
float TextRasterizer::LineWidth(const std::vector<Item>& line, int pixelSize) {
    size_t end = line.size();
    while (end > 0 && IsSpace(line[end - 1].cp)) --end;
    float w = 0;
    for (size_t i = 0; i < end; ++i) {
        if (i > 0) w += Kerning(line[i - 1], line[i], pixelSize);
        w += line[i].advance;
    }
    return w;
}

// Fills lines greedily and wraps once the item just added makes the line too wide. With advances
// of 10 and no kerning, "abc def" at maxWidth 50 overflows on e (60): the break goes at the space,
// closing "abc" and carrying "de" over. "abcdefg" has no space, so "abcde" is closed and f starts
// the next line.
std::vector<std::vector<TextRasterizer::Item>> TextRasterizer::BreakLines(const std::vector<Item>& items, int pixelSize,
                                                                         float maxWidth) {
    std::vector<std::vector<Item>> lines;
    std::vector<Item> cur;
    bool wrapped = false;
    for (const Item& item : items) {
        if (item.cp == '\n') {
            lines.push_back(std::move(cur));
            cur.clear();
            wrapped = false;
            continue;
        }
        // Spaces that a wrap pushed to the start of a line are swallowed by the break.
        if (wrapped && cur.empty() && IsSpace(item.cp)) continue;
        cur.push_back(item);
        // A line with a single item is kept however wide it is; splitting it would leave an empty
        // line and carry the same item forward.
        if (maxWidth <= 0 || IsSpace(item.cp) || cur.size() < 2 || LineWidth(cur, pixelSize) <= maxWidth) continue;
        size_t space = cur.size();
        for (size_t k = cur.size() - 1; k > 0; --k)
            if (IsSpace(cur[k - 1].cp)) {
                space = k - 1;
                break;
            }
        std::vector<Item> rest;
        if (space < cur.size()) {
            // The breaking space goes to neither line, and rest is never empty because the item
            // just added is not a space.
            rest.assign(cur.begin() + ptrdiff_t(space) + 1, cur.end());
            cur.resize(space);
        } else {
            // One word wider than the line: break inside it.
            rest.push_back(cur.back());
            cur.pop_back();
        }
        while (!cur.empty() && IsSpace(cur.back().cp)) cur.pop_back();
        lines.push_back(std::move(cur));
        cur = std::move(rest);
        wrapped = true;
    }
    // Runs even when cur is empty, so empty text gives one empty line and text ending in a newline
    // gets an empty last line.
    lines.push_back(std::move(cur));
    return lines;
}

float TextRasterizer::Measure(std::string_view utf8, int pixelSize, FontWeight weight) {
    auto lines = BreakLines(Itemize(DecodeUtf8(utf8), weight, pixelSize), pixelSize, 0);
    float widest = 0;
    for (const auto& line : lines) widest = std::max(widest, LineWidth(line, pixelSize));
    return widest;
}

std::vector<std::string> TextRasterizer::Wrap(std::string_view utf8, int pixelSize, float maxWidth, FontWeight weight) {
    std::vector<std::string> out;
    std::u32string cps = DecodeUtf8(utf8);
    for (const auto& line : BreakLines(Itemize(cps, weight, pixelSize), pixelSize, maxWidth)) {
        if (line.empty()) {
            out.emplace_back();
            continue;
        }
        size_t from = line.front().start, to = line.back().start + line.back().length;
        out.push_back(EncodeUtf8(std::u32string_view(cps).substr(from, to - from)));
    }
    return out;
}

TextLayout TextRasterizer::Layout(std::string_view utf8, const TextStyle& style) {
    TextLayout layout;
    auto font = FontFor(style.weight);
    if (!font) return layout;
    int size = std::clamp(style.pixelSize, 1, 2048);  // the font clamps the same way
    FontMetrics metrics = font->Metrics(size);
    layout.font = font;
    layout.pixelSize = size;
    layout.ascender = metrics.ascender;
    layout.lineHeight = metrics.lineHeight * style.lineSpacing;
    layout.fallbackFont = Font::Fallback(style.weight);
    auto lines = BreakLines(Itemize(DecodeUtf8(utf8), style.weight, size), size, style.wrapWidth);
    for (const auto& line : lines) layout.lineWidths.push_back(LineWidth(line, size));
    layout.width = lines.empty() ? 0 : *std::max_element(layout.lineWidths.begin(), layout.lineWidths.end());
    // Line spacing applies between lines only: three lines of height 40 at spacing 1.5 give 2 * 60
    // + 40 = 160.
    layout.height = lines.empty() ? 0 : (lines.size() - 1) * layout.lineHeight + metrics.lineHeight;
    float alignFactor = style.align == TextAlign::Center ? 0.5f : style.align == TextAlign::Right ? 1.0f : 0.0f;
    for (size_t l = 0; l < lines.size(); ++l) {
        // Lines align within the widest line, not within wrapWidth: a 60 pixel line in a 100 pixel
        // layout starts at 20 when centred and at 40 when right-aligned.
        float x = (layout.width - layout.lineWidths[l]) * alignFactor;
        float y = metrics.ascender + l * layout.lineHeight;
        for (size_t i = 0; i < lines[l].size(); ++i) {
            const Item& item = lines[l][i];
            if (i > 0) x += Kerning(lines[l][i - 1], item, size);
            // Spaces move the pen but place no glyph, so text of spaces alone leaves layout.glyphs
            // empty and Render returns an empty image.
            if (!IsSpace(item.cp))
                layout.glyphs.push_back({item.glyph, item.font == nullptr, item.font && item.font != font.get(), x, y,
                                         item.start});
            x += item.advance;
        }
    }
    return layout;
}

Image TextRasterizer::Render(std::string_view utf8, const TextStyle& style) {
    TextLayout layout = Layout(utf8, style);
    if (layout.glyphs.empty() || !layout.font) return Image();
    EmojiRenderer& emoji = EmojiRenderer::Shared();
    float outline = std::max(0.0f, style.outlineWidth);
    bool outlined = outline > 0 && (style.outlineColor & 255) != 0;

    struct Piece {
        GlyphBitmap fill, ring;
        Image picture;
        int x, y;  // pen in pixels
    };
    std::vector<Piece> pieces;
    // Everything a glyph touches, so nothing is clipped: bearings, outlines and emoji can poke out.
    float minX = 0, minY = 0, maxX = layout.width, maxY = layout.height;
    auto grow = [&](float x0, float y0, float x1, float y1) {
        minX = std::min(minX, x0), minY = std::min(minY, y0), maxX = std::max(maxX, x1), maxY = std::max(maxY, y1);
    };
    for (const PlacedGlyph& g : layout.glyphs) {
        Piece p;
        // Bitmaps are drawn at whole pixels, so the pen is rounded once here and shared by fill
        // and ring to keep them aligned.
        p.x = int(std::lround(g.x));
        p.y = int(std::lround(g.y));
        if (g.emoji) {
            EmojiMetrics m = emoji.Metrics(g.glyph);
            p.picture = emoji.RenderForText(g.glyph, float(layout.pixelSize));
            p.x += int(std::lround(m.left * layout.pixelSize));
            p.y -= int(std::lround(m.top * layout.pixelSize));
            grow(p.x, p.y, p.x + p.picture.width, p.y + p.picture.height);
        } else {
            Font& font = *layout.FontOf(g);
            p.fill = font.Rasterize(g.glyph, layout.pixelSize);
            grow(p.x + p.fill.left, p.y - p.fill.top, p.x + p.fill.left + p.fill.width, p.y - p.fill.top + p.fill.height);
            if (outlined) {
                p.ring = font.Rasterize(g.glyph, layout.pixelSize, outline);
                grow(p.x + p.ring.left, p.y - p.ring.top, p.x + p.ring.left + p.ring.width,
                     p.y - p.ring.top + p.ring.height);
            }
        }
        pieces.push_back(std::move(p));
    }
    // minX and minY are at most 0, so these offsets move everything onto the canvas: with minX -3
    // and maxX 100.4 it is 101 + 3 = 104 wide, and pen 0 lands on column 3.
    int ox = int(std::floor(-minX)), oy = int(std::floor(-minY));
    Canvas canvas(int(std::ceil(maxX)) + ox, int(std::ceil(maxY)) + oy);
    // All outlines go down before any fill; otherwise a letter's outline could cover the edge of
    // the letter before it.
    if (outlined)
        for (const Piece& p : pieces)
            canvas.Coverage(p.ring, ox + p.x + p.ring.left, oy + p.y - p.ring.top, style.outlineColor);
    for (const Piece& p : pieces) {
        if (!p.picture.Empty())
            canvas.Picture(p.picture, ox + p.x, oy + p.y);
        else
            canvas.Coverage(p.fill, ox + p.x + p.fill.left, oy + p.y - p.fill.top, style.color);
    }
    return ImageFromPremultipliedArgb(reinterpret_cast<const uint8_t*>(canvas.px.data()), canvas.width, canvas.height,
                                      canvas.width * 4);
}

} // namespace engine
