/*
 * Turns shapes into coverage masks, fits a grid of bubbles inside them and paints the body behind
 * the bubbles. Drawings, glyphs, emoji and outlines are painted first and then reduced to their
 * alpha by FromImage. LayOutBubbles tries shifted grids and asks BubbleInside about each candidate
 * cell, while Grown and DrawBubbleBody both build on the distance field from DistanceTo. A
 * coverage of 128 is the shared line between inside and outside.
 */
#include "engine/assets/BubbleLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr float kTwoPi = 6.2831853f;

// Chamfer (3-4) distance, in pixels, from every pixel to the nearest pixel where `seed` is true.
std::vector<float> DistanceTo(int w, int h, const std::function<bool(int, int)>& seed) {
    // Far above a real distance, yet low enough that adding 3 or 4 cannot overflow an int.
    const int big = std::numeric_limits<int>::max() / 4;
    std::vector<int> d(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) d[static_cast<size_t>(y) * w + x] = seed(x, y) ? 0 : big;
    auto at = [&](int x, int y) -> int& { return d[static_cast<size_t>(y) * w + x]; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int& v = at(x, y);
            if (x > 0) v = std::min(v, at(x - 1, y) + 3);
            if (y > 0) {
                v = std::min(v, at(x, y - 1) + 3);
                if (x > 0) v = std::min(v, at(x - 1, y - 1) + 4);
                if (x + 1 < w) v = std::min(v, at(x + 1, y - 1) + 4);
            }
        }
    for (int y = h - 1; y >= 0; --y)
        for (int x = w - 1; x >= 0; --x) {
            int& v = at(x, y);
            if (x + 1 < w) v = std::min(v, at(x + 1, y) + 3);
            if (y + 1 < h) {
                v = std::min(v, at(x, y + 1) + 3);
                if (x + 1 < w) v = std::min(v, at(x + 1, y + 1) + 4);
                if (x > 0) v = std::min(v, at(x - 1, y + 1) + 4);
            }
        }
    std::vector<float> out(d.size());
    // With no seed at all, the values stay at big and come out as 1e9, which callers see as
    // infinitely far.
    for (size_t i = 0; i < d.size(); ++i) out[i] = d[i] >= big ? 1e9f : static_cast<float>(d[i]) / 3.f;
    return out;
}

// Rounds to nearest, so 0.5 becomes 128 and just counts as inside.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

} // namespace

uint8_t ShapeMask::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return coverage[static_cast<size_t>(y) * width + x];
}

bool ShapeMask::Inside(float x, float y) const {
    // Floor rather than a plain cast: a cast would turn -0.4 into 0 and read the first column for
    // a point left of the box.
    return At(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y))) >= 128;
}

ShapeMask ShapeMask::Trimmed(int border) const {
    int x0 = width, y0 = height, x1 = -1, y1 = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (At(x, y) > 0) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    ShapeMask out;
    // x1 is still -1 when no pixel has coverage, so a blank box gives an empty mask.
    if (x1 < 0) return out;
    // Covered columns 3 to 5 with a border of 1 make a box 3 + 2 = 5 wide.
    out.width = x1 - x0 + 1 + 2 * border;
    out.height = y1 - y0 + 1 + 2 * border;
    out.coverage.assign(static_cast<size_t>(out.width) * out.height, 0);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            out.coverage[static_cast<size_t>(y - y0 + border) * out.width + (x - x0 + border)] = At(x, y);
    return out;
}

ShapeMask ShapeMask::Grown(float pixels, int pad) const {
    ShapeMask out;
    if (Empty()) return out;
    // One pixel beyond the growth leaves room for the soft edge, even when the caller asks for a
    // smaller pad.
    pad = std::max(pad, static_cast<int>(std::ceil(std::max(0.f, pixels))) + 1);
    out.width = width + 2 * pad, out.height = height + 2 * pad;
    std::vector<float> d = DistanceTo(out.width, out.height, [&](int x, int y) { return At(x - pad, y - pad) >= 128; });
    out.coverage.resize(d.size());
    // The edge falls where the distance equals the growth: for 2 pixels, a distance of 1 is fully
    // covered, 2 gives 128 and 3 gives 0.
    for (size_t i = 0; i < d.size(); ++i) out.coverage[i] = ToByte(pixels + 0.5f - d[i]);
    return out;
}

ShapeMask ShapeMask::FromImage(const Image& image) {
    ShapeMask m;
    if (image.Empty()) return m;
    m.width = image.width, m.height = image.height;
    m.coverage.resize(static_cast<size_t>(m.width) * m.height);
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) m.coverage[static_cast<size_t>(y) * m.width + x] = image.At(x, y)[3];
    return m;
}

ShapeMask ShapeMask::FromDrawing(int width, int height, const std::function<void(ArtPainter&)>& draw) {
    if (width <= 0 || height <= 0) return {};
    ArtPainter p(width, height);
    if (draw) draw(p);
    return FromImage(p.ToImage());
}

ShapeMask ShapeMask::FromGlyph(std::string_view utf8, int pixelHeight, float boldness) {
    if (pixelHeight <= 0 || utf8.empty()) return {};
    // Drawn larger than asked, then trimmed and scaled, so the glyph's own height is what was asked.
    const int h = pixelHeight * 2;
    // One full height per byte, plus a margin. Bytes are never fewer than characters, so
    // multi-byte text merely gets extra width, which the trim removes.
    const int w = h * static_cast<int>(std::max<size_t>(utf8.size(), 1)) + h / 2;
    const float bold = boldness * static_cast<float>(pixelHeight) * 1.6f;
    ShapeMask drawn = FromDrawing(w, h, [&](ArtPainter& p) {
        PaintColor white{1, 1, 1, 1};
        p.DrawText(utf8, w / 2.f, h / 2.f, h * 0.62f, white, white, bold);
    }).Trimmed(0);
    // Text that leaves no mark, such as a space, ends here; going on would divide by a zero
    // height.
    if (drawn.Empty()) return drawn;
    // Scale to the asked height through a grey picture (cairo's good filter).
    Image grey(drawn.width, drawn.height);
    // The coverage travels in the low byte as alpha over plain white, so FromImage can read it
    // back after scaling.
    for (int y = 0; y < drawn.height; ++y)
        for (int x = 0; x < drawn.width; ++x) grey.SetPixel(x, y, 0xFFFFFF00u | drawn.At(x, y));
    // Keeps the proportions: a 60 x 90 drawing scaled to height 100 becomes 67 wide.
    int sw = std::max(1, static_cast<int>(std::lround(static_cast<float>(drawn.width) * pixelHeight / drawn.height)));
    return FromImage(ScaleImage(grey, sw, pixelHeight));
}

ShapeMask ShapeMask::FromEmoji(std::string_view utf8, int pixelHeight) {
    if (pixelHeight <= 0) return {};
    return FromDrawing(pixelHeight, pixelHeight, [&](ArtPainter& p) {
        p.DrawEmoji(utf8, pixelHeight / 2.f, pixelHeight / 2.f, static_cast<float>(pixelHeight));
    });
}

ShapeMask ShapeMask::FromOutline(const ArtPath& path, int width, int height) {
    // Only alpha reaches the mask, so the fill has to be opaque but its colour does not matter.
    return FromDrawing(width, height, [&](ArtPainter& p) { p.Fill(path, Paint::Solid({1, 1, 1, 1})); });
}

size_t BubbleLayout::Count() const {
    size_t n = 0;
    for (const auto& r : rows) n += r.size();
    return n;
}

std::vector<Vec2> BubbleLayout::Cells() const {
    std::vector<Vec2> all;
    for (const auto& r : rows) all.insert(all.end(), r.begin(), r.end());
    return all;
}

bool BubbleInside(const ShapeMask& mask, Vec2 c, float diameter) {
    if (mask.Empty()) return false;
    const float h = static_cast<float>(mask.height);
    // Layout units to pixels: centred, y up.
    auto px = [&](Vec2 p) { return Vec2{p.x * h + mask.width / 2.f, mask.height / 2.f - p.y * h}; };
    Vec2 centre = px(c);
    if (!mask.Inside(centre.x, centre.y)) return false;
    const float r = diameter * h / 2;
    // The disc is sampled rather than scanned: after the centre, 8 points at half the radius and
    // 20 on the rim must all be inside.
    for (float ring : {0.5f, 1.f}) {
        int n = ring < 1 ? 8 : 20;
        for (int i = 0; i < n; ++i) {
            float a = kTwoPi * static_cast<float>(i) / static_cast<float>(n);
            if (!mask.Inside(centre.x + std::cos(a) * r * ring, centre.y + std::sin(a) * r * ring)) return false;
        }
    }
    return true;
}

BubbleLayout LayOutBubbles(const ShapeMask& mask, const BubbleLayoutOptions& o) {
    BubbleLayout best;
    if (mask.Empty() || o.spacing <= 0) return best;
    const float aspect = static_cast<float>(mask.width) / static_cast<float>(mask.height);
    const float pitchX = o.spacing;
    // 0.866 is half the square root of 3: with odd rows shifted half a pitch, neighbouring centres
    // form equilateral triangles.
    const float pitchY = o.staggered ? o.spacing * 0.866f : o.spacing;
    const float diameter = o.spacing * o.bubbleScale;
    const int tries = std::max(1, o.offsetTries);
    // Enough steps to pass the box on both sides of the centre: aspect 1 and spacing 0.14 give nx
    // = 9, reaching 1.26 where the box ends at 0.5.
    const int nx = static_cast<int>(aspect / pitchX) + 2, ny = static_cast<int>(1.f / pitchY) + 2;
    // Set before the search, so the result carries them even when no bubble fits.
    best.aspect = aspect;
    best.bubbleDiameter = diameter;
    size_t bestCount = 0;
    float bestSpread = 0;
    for (int ty = 0; ty < tries; ++ty)
        for (int tx = 0; tx < tries; ++tx) {
            // Offsets stay below one pitch, since a whole pitch would repeat the same columns: 4
            // tries shift by 0, 1/4, 1/2 and 3/4.
            float ox = pitchX * static_cast<float>(tx) / static_cast<float>(tries);
            float oy = pitchY * static_cast<float>(ty) / static_cast<float>(tries);
            BubbleLayout l;
            l.aspect = aspect;
            l.bubbleDiameter = diameter;
            size_t count = 0;
            for (int j = ny; j >= -ny; --j) {
                std::vector<Vec2> row;
                float y = j * pitchY + oy;
                // The low bit also marks negative odd rows, so the stagger alternates straight
                // through row 0.
                float shift = (o.staggered && (j & 1)) ? pitchX / 2 : 0.f;
                for (int i = -nx; i <= nx; ++i) {
                    Vec2 c{i * pitchX + shift + ox, y};
                    if (BubbleInside(mask, c, diameter)) row.push_back(c);
                }
                // Rows without bubbles are dropped, so an index into rows is not a grid row
                // number.
                if (!row.empty()) {
                    count += row.size();
                    l.rows.push_back(std::move(row));
                }
            }
            // Most bubbles win; on a tie the grid best centred on the shape.
            float spread = 0;
            if (count > 0) {
                Vec2 sum{0, 0};
                for (const auto& r : l.rows)
                    for (Vec2 c : r) sum = sum + c;
                sum = sum / static_cast<float>(count);
                // Negated distance of the average cell from the box centre: larger is better, and
                // 0 is perfectly centred.
                spread = -(std::fabs(sum.x) + std::fabs(sum.y));
            }
            if (count > bestCount || (count == bestCount && count > 0 && spread > bestSpread)) {
                bestCount = count;
                bestSpread = spread;
                best = std::move(l);
            }
        }
    return best;
}

BubbleBody DrawBubbleBody(const ShapeMask& mask, PaintColor colour, float grow) {
    BubbleBody body;
    if (mask.Empty()) return body;
    const float growPx = std::max(0.f, grow * static_cast<float>(mask.height));
    const float shadowDrop = std::max(1.f, 0.025f * mask.height);
    // Room for the growth, the shadow's drop and its 2.5 pixel fade. A mask 200 high with grow
    // 0.05 needs 10 + 5 + 3 = 18.
    body.pad = static_cast<int>(std::ceil(growPx + shadowDrop + 3));
    const int w = mask.width + 2 * body.pad, h = mask.height + 2 * body.pad;
    auto inside = [&](int x, int y) { return mask.At(x - body.pad, y - body.pad) >= 128; };
    std::vector<float> toShape = DistanceTo(w, h, inside);
    // Distance from the grown body's inside to its edge, for the rim.
    std::vector<float> toEdge = DistanceTo(w, h, [&](int x, int y) { return toShape[static_cast<size_t>(y) * w + x] > growPx; });
    const float rim = std::max(1.5f, 0.035f * mask.height);
    const PaintColor top = colour.Lighter(0.28f), bottom = colour.Darker(0.1f), edge = colour.Darker(0.3f);
    body.image.Resize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            size_t i = static_cast<size_t>(y) * w + x;
            float a = std::clamp(growPx + 0.5f - toShape[i], 0.f, 1.f);
            // The shadow: the body's own shape dropped a little, soft at its edge.
            int sy = static_cast<int>(y - shadowDrop);
            float shadow = 0;
            // Reads the body's distance field shadowDrop rows higher, which moves the shadow down.
            // It fades over 3 pixels, from half a pixel inside the edge to 2.5 outside.
            if (sy >= 0) shadow = 0.22f * std::clamp((growPx + 2.5f - toShape[static_cast<size_t>(sy) * w + x]) / 3.f, 0.f, 1.f);
            PaintColor c = top.Mix(bottom, static_cast<float>(y) / static_cast<float>(h));
            // Strongest at the edge and gone half a pixel past the rim width: with a rim of 7, it
            // ends 7.5 pixels in.
            float e = std::clamp(1.f - (toEdge[i] - 0.5f) / rim, 0.f, 1.f);
            c = c.Mix(edge, e * 0.8f);
            // Over the shadow: straight-alpha "over" of the body on black.
            float outA = a + shadow * (1 - a);
            uint8_t* p = body.image.At(x, y);
            // Fully clear pixels are written as zeros here, before the divisions by outA.
            if (outA <= 0) {
                p[0] = p[1] = p[2] = p[3] = 0;
                continue;
            }
            p[0] = ToByte(c.r * a / outA);
            p[1] = ToByte(c.g * a / outA);
            p[2] = ToByte(c.b * a / outA);
            p[3] = ToByte(outA);
        }
    return body;
}

} // namespace engine
