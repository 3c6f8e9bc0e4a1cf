/*
 * Lays out text, places its glyphs in the rect and draws them as quads from one glyph atlas shared
 * by all texts. Populate picks a font size, gets the layout in pixels from LayoutFor, works out
 * alignment and the shifts caused by sized runs, and emits quads in local units. LayoutFor keeps
 * the parsed markup and a single layout, so a reference it returned holds new content after a call
 * with another size or wrap. New glyphs land in the atlas's picture, and SyncAtlasTexture passes
 * them on to the texture.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/GlyphAtlas.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDraw.h"

namespace engine::ui {
namespace {
std::shared_ptr<Texture2D>& AtlasTexture() {
    static std::shared_ptr<Texture2D> t;
    return t;
}
} // namespace

GlyphAtlas& Text::Atlas() {
    static GlyphAtlas atlas(1024, 4096, 2);
    return atlas;
}

void Text::SyncAtlasTexture() {
    GlyphAtlas& a = Atlas();
    auto& t = AtlasTexture();
    // The texture draws from the atlas's own picture: only what new glyphs wrote is uploaded, and the
    // atlas is not kept twice on this side.
    if (!t) {
        t = Texture2D::FromShared(a.SharedPixels(), "UI glyph atlas");
        a.MarkClean();
    } else if (a.Dirty()) {
        // Another picture object means the atlas has replaced its pixels, so the texture has to
        // take the new one whole; a dirty rect would describe a picture it does not hold.
        if (&t->image() != &a.Pixels()) {
            t->SetShared(a.SharedPixels());
        } else {
            auto [x0, y0, x1, y1] = a.DirtyRect();
            t->SharedRegionChanged(x0, y0, x1, y1);
        }
        a.MarkClean();
    }
}

TextStyle Text::StyleFor(int pixelSize, float wrapPixels) const {
    TextStyle st;
    st.pixelSize = std::max(1, pixelSize);
    st.weight = fontWeight;
    // Left for any alignment: Populate shifts the lines itself, once it knows how much sized runs
    // widen them.
    st.align = TextAlign::Left;
    st.wrapWidth = wrapPixels;
    st.lineSpacing = lineSpacing;
    return st;
}

const Text::Laid& Text::LayoutFor(int pixelSize, float wrapPixels) const {
    if (parsedFrom_ != text || parsedRich_ != supportRichText || rich_.styles.empty() != text.empty()) {
        if (supportRichText) {
            rich_ = ParseRichText(text);
        } else {
            rich_.plain = text;
            rich_.styles.assign(text.size(), RichStyle{});
        }
        parsedFrom_ = text;
        parsedRich_ = supportRichText;
    }
    const LaidKey& k = laid_.key;
    if (k.pixelSize == pixelSize && k.wrap == static_cast<int>(wrapPixels) && k.lineSpacing == lineSpacing &&
        k.weight == static_cast<int>(fontWeight) && k.plain == rich_.plain)
        return laid_;
    laid_.key = {pixelSize, static_cast<int>(wrapPixels), static_cast<int>(fontWeight), lineSpacing, rich_.plain};
    laid_.layout = TextRasterizer::Shared().Layout(rich_.plain, StyleFor(pixelSize, wrapPixels));
    // Lines by their baseline, top first.
    std::vector<float> ys;
    for (auto& g : laid_.layout.glyphs) ys.push_back(g.y);
    std::sort(ys.begin(), ys.end());
    // Baselines less than half a pixel apart count as one line. With lines at 20 and 44, a glyph
    // at 44.3 searches from 43.8 and gets index 1.
    ys.erase(std::unique(ys.begin(), ys.end(), [](float a, float b) { return std::fabs(a - b) < 0.5f; }), ys.end());
    laid_.lineOf.clear();
    for (auto& g : laid_.layout.glyphs) {
        auto it = std::lower_bound(ys.begin(), ys.end(), g.y - 0.5f);
        laid_.lineOf.push_back(static_cast<int>(it - ys.begin()));
    }
    return laid_;
}

Vec2 Text::PreferredSize() const {
    const Laid& l = LayoutFor(fontSize, 0);
    return {l.layout.width, l.layout.height};
}

void Text::Populate(const UiDrawArgs& args) {
    RectTransform* rt = rectTransform();
    if (!rt || text.empty()) return;
    Rect r = rt->rect();
    float ppu = std::max(0.01f, args.pixelsPerUnit);
    float wrap = horizontalOverflow == HorizontalWrapMode::Wrap ? r.width * ppu : 0.f;
    int size = fontSize;
    const FitKey& f = fitKey_;
    // The search lays the text out several times, so its result is kept until one of these inputs
    // changes. A new input of the layout belongs in this key too.
    const bool fitKnown = f.text == text && f.rich == supportRichText && f.width == r.width && f.height == r.height &&
                          f.pixelsPerUnit == ppu && f.wrap == wrap && f.lineSpacing == lineSpacing &&
                          f.minSize == resizeTextMinSize && f.maxSize == resizeTextMaxSize && f.weight == static_cast<int>(fontWeight);
    if (resizeTextForBestFit && fitKnown) {
        size = fitSize_;
    } else if (resizeTextForBestFit) {
        // The largest size that fits the rect, by halving the range.
        int lo = std::max(1, resizeTextMinSize), hi = std::max(lo, resizeTextMaxSize);
        while (lo < hi) {
            // Rounds up so that lo = 10, hi = 11 tries 11; rounding down would try 10 again
            // without end. lo itself is not tested, so the minimum is used when nothing fits.
            int mid = (lo + hi + 1) / 2;
            const TextLayout& t = LayoutFor(static_cast<int>(std::lround(mid * ppu)), wrap).layout;
            bool fits = t.height <= r.height * ppu + 0.5f && t.width <= r.width * ppu + 0.5f;
            for (float w : t.lineWidths) fits = fits && w <= r.width * ppu + 0.5f;
            if (fits) lo = mid;
            else hi = mid - 1;
        }
        size = lo;
        fitKey_ = {text, supportRichText, r.width, r.height, ppu, wrap, lineSpacing, resizeTextMinSize, resizeTextMaxSize,
                   static_cast<int>(fontWeight)};
        fitSize_ = size;
    }
    usedSize_ = size;
    int px = static_cast<int>(std::lround(size * ppu));
    const Laid& laid = LayoutFor(px, wrap);
    const TextLayout& layout = laid.layout;
    if (layout.glyphs.empty()) return;

    // alignment counts a 3 by 3 grid by rows from the top: 5 is column 2, row 1, so right and
    // middle.
    int col = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    float ax = col * 0.5f;
    float rectW = r.width * ppu, rectH = r.height * ppu;
    float top; // text top, pixels above the rect's bottom
    if (row == 0) top = rectH;
    else if (row == 1) top = (rectH + layout.height) / 2;
    else top = layout.height;
    float lineH = layout.height / std::max<size_t>(1, layout.lineWidths.size());

    // Sized runs push the rest of their line along.
    size_t n = layout.glyphs.size();
    // Every text is drawn every frame: these lists are shared by all and keep their room.
    thread_local std::vector<float> shift, scale, lineExtra;
    shift.assign(n, 0.f);
    scale.assign(n, 1.f);
    lineExtra.assign(layout.lineWidths.size() + 1, 0.f);
    float carried = 0;
    for (size_t i = 0; i < n; ++i) {
        const PlacedGlyph& g = layout.glyphs[i];
        if (i > 0 && laid.lineOf[i] != laid.lineOf[i - 1]) carried = 0;
        shift[i] = carried;
        const RichStyle* st = g.cluster < rich_.styles.size() ? &rich_.styles[g.cluster] : nullptr;
        if (st && st->size > 0) {
            // Size 36 in a text of 24 gives 1.5; over an advance of 10 pixels, the glyphs after it
            // move by 5. The last glyph of a line has no next one to measure against, so half the
            // font size stands in.
            scale[i] = static_cast<float>(st->size) / static_cast<float>(std::max(1, size));
            float advance = (i + 1 < n && laid.lineOf[i + 1] == laid.lineOf[i]) ? layout.glyphs[i + 1].x - g.x : px * 0.5f;
            carried += (scale[i] - 1) * advance;
        }
        lineExtra[static_cast<size_t>(laid.lineOf[i])] = carried;
    }

    GlyphAtlas& atlas = Atlas();
    // New glyphs reach the texture once per canvas pass (the drawer syncs after the last text).
    if (!AtlasTexture()) SyncAtlasTexture();
    Texture* tex = AtlasTexture().get();
    float boldWidth = std::max(1.f, px * 0.04f);
    // Glyphs of a sized run are rasterized at their own size, so they stay sharp.
    auto glyphAt = [&](const PlacedGlyph& g, size_t i, float outline) -> const AtlasGlyph* {
        if (scale[i] == 1.f) return atlas.Get(layout, g, outline);
        int runPx = std::max(1, static_cast<int>(std::lround(px * scale[i])));
        if (g.emoji) return atlas.EmojiGlyph(g.glyph, runPx);
        Font* font = layout.FontOf(g);
        return font ? atlas.TextGlyph(*font, g.glyph, runPx, outline) : nullptr;
    };
    auto emit = [&](const AtlasGlyph* ag, const PlacedGlyph& g, size_t i, Color c, float lineOffset) {
        if (!ag) return;
        // g.y runs down from the text's top, the rect's y runs up.
        float penX = g.x + shift[i] + lineOffset, penY = top - g.y;
        float x0 = penX + ag->left, y1 = penY + ag->top;
        float x1 = x0 + ag->rect.w, y0 = y1 - ag->rect.h;
        Rect local{r.x + x0 / ppu, r.y + y0 / ppu, (x1 - x0) / ppu, (y1 - y0) / ppu};
        // Atlas rows run top-down; texture v runs bottom-up.
        args.AddRect(local, {ag->u0, 1 - ag->v1, ag->u1, 1 - ag->v0}, c, tex);
    };
    for (size_t i = 0; i < n; ++i) {
        const PlacedGlyph& g = layout.glyphs[i];
        size_t line = static_cast<size_t>(laid.lineOf[i]);
        if (verticalOverflow == VerticalWrapMode::Truncate && top - (line + 1) * lineH < -0.5f) continue;
        float lw = (line < layout.lineWidths.size() ? layout.lineWidths[line] : 0) + lineExtra[line];
        float lineOffset = (rectW - lw) * ax;
        const RichStyle* st = g.cluster < rich_.styles.size() ? &rich_.styles[g.cluster] : nullptr;
        Color c = args.color;
        // A colour tag replaces the text's colour but is faded by its alpha. In an effect pass the
        // effect's colour stays, so a shadow does not take on tag colours.
        if (!args.effectPass && st && st->color) c = Color{st->color->r, st->color->g, st->color->b, st->color->a * args.color.a};
        const AtlasGlyph* ag = glyphAt(g, i, 0);
        if (ag && ag->color && !args.effectPass) c = Color{1, 1, 1, args.color.a};
        // Bold is an outlined copy drawn under the plain glyph in the same colour; at 50 pixels
        // the outline is 2 wide.
        if (st && st->bold && ag && !ag->color) emit(glyphAt(g, i, boldWidth * scale[i]), g, i, c, lineOffset);
        emit(ag, g, i, c, lineOffset);
    }
}

// Copies the settings and leaves the caches alone: they are keyed by the fields they depend on, so
// the next Populate sees the difference. A field added to Text has to be added here to be copied.
bool Text::CopyFieldsFrom(const Component& other) {
    auto* o = dynamic_cast<const Text*>(&other);
    if (!o) return false;
    color = o->color;
    raycastTarget = o->raycastTarget;
    text = o->text;
    fontSize = o->fontSize;
    fontWeight = o->fontWeight;
    alignment = o->alignment;
    lineSpacing = o->lineSpacing;
    horizontalOverflow = o->horizontalOverflow;
    verticalOverflow = o->verticalOverflow;
    supportRichText = o->supportRichText;
    resizeTextForBestFit = o->resizeTextForBestFit;
    resizeTextMinSize = o->resizeTextMinSize;
    resizeTextMaxSize = o->resizeTextMaxSize;
    return true;
}

} // namespace engine::ui
