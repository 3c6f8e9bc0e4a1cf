/*
 * Blends colour, patterns or erasure into a picture in memory, pixel by pixel, and remembers the
 * box that changed. Init keeps the picture, a second copy to erase back to, and the mask with its
 * rows turned bottom first. Stamp does the blending and StampLine repeats it along a segment.
 * Edits widen the dirty box through Touch; TakeDirty hands it over and empties it. Canvas y runs
 * up while Image rows run down, hence the height - 1 - y lookups.
 */
#include "engine/paint/PaintCanvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Clamps before rounding, so a blend that strays past 0..1 cannot wrap around: 0.5 gives 128 and
// 1.2 gives 255.
inline uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }
} // namespace

void PixelRect::Encapsulate(const PixelRect& o) {
    // An empty rect adds nothing. A cleared one is all zeros, and its corners would stretch the
    // union to the origin.
    if (o.Empty()) return;
    if (Empty()) {
        *this = o;
        return;
    }
    x0 = std::min(x0, o.x0), y0 = std::min(y0, o.y0);
    x1 = std::max(x1, o.x1), y1 = std::max(y1, o.y1);
}

void PaintCanvas::Init(Image picture, Image mask) {
    image_ = std::move(picture);
    original_ = image_;
    mask_.clear();
    // A mask of another size is dropped and paint then lands everywhere, so callers must scale it
    // first.
    if (!mask.Empty() && mask.width == image_.width && mask.height == image_.height) {
        mask_.resize(static_cast<size_t>(image_.width) * image_.height);
        for (int y = 0; y < image_.height; ++y)
            for (int x = 0; x < image_.width; ++x)
                mask_[static_cast<size_t>(y) * image_.width + x] = mask.At(x, image_.height - 1 - y)[3];
    }
    dirty_ = {0, 0, image_.width, image_.height};
}

void PaintCanvas::SetImage(const Image& image) {
    // Another size is ignored, as mask_ and original_ would no longer fit. original_ is left alone
    // below, so erasing still goes back to Init's picture after an undo.
    if (image.width != image_.width || image.height != image_.height) return;
    image_ = image;
    Touch({0, 0, image_.width, image_.height});
}

uint8_t PaintCanvas::MaskAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return 0;
    return mask_.empty() ? 255 : mask_[static_cast<size_t>(y) * image_.width + x];
}

void PaintCanvas::Touch(const PixelRect& r) { dirty_.Encapsulate(r); }

PixelRect PaintCanvas::TakeDirty() {
    PixelRect r = dirty_;
    dirty_ = {};
    return r;
}

void PaintCanvas::Stamp(const PaintStamp& s) {
    if (!ready() || s.radius <= 0) return;
    int x0 = std::max(0, static_cast<int>(std::floor(s.center.x - s.radius)));
    int y0 = std::max(0, static_cast<int>(std::floor(s.center.y - s.radius)));
    int x1 = std::min(image_.width, static_cast<int>(std::ceil(s.center.x + s.radius)) + 1);
    int y1 = std::min(image_.height, static_cast<int>(std::ceil(s.center.y + s.radius)) + 1);
    if (x1 <= x0 || y1 <= y0) return;
    bool shaped = s.shape && !s.shape->Empty();
    const Image* pattern = s.pattern && !s.pattern->Empty() ? s.pattern : nullptr;
    float side = 2 * s.radius;
    const uint8_t solid[4] = {ToByte(s.color.r), ToByte(s.color.g), ToByte(s.color.b), 255};
    bool erasing = s.erase != StampErase::None;
    bool opaque = !erasing && !pattern && s.color.a >= 1.f;
    float inner = std::max(0.f, s.radius - 0.5f); // a round brush covers fully up to here
    for (int y = y0; y < y1; ++y) {
        float py = y + 0.5f - s.center.y;
        // Round brush: the run of the row that is fully covered needs no distance per pixel.
        float fullHalf = inner * inner > py * py ? std::sqrt(inner * inner - py * py) : -1.f;
        int sy = 0;
        if (shaped) {
            // The shape is stretched over the stamp's square, with v going from 0 at the bottom to
            // 1 at the top.
            float v = (py + s.radius) / side;
            if (v < 0 || v >= 1) continue;
            sy = std::min(s.shape->height - 1, static_cast<int>(v * s.shape->height));
        }
        const uint8_t* patternRow = nullptr;
        if (pattern) {
            // Tiling follows the canvas, not the stamp, so overlapping dabs continue one pattern.
            // With scale 2 and a pattern 8 high, y = 5 reads row 10 % 8 = 2.
            int ty = static_cast<int>(std::floor(y * s.patternScale.y)) % pattern->height;
            if (ty < 0) ty += pattern->height;
            patternRow = pattern->At(0, pattern->height - 1 - ty);
        }
        const uint8_t* maskRow = mask_.empty() ? nullptr : &mask_[static_cast<size_t>(y) * image_.width];
        int row = image_.height - 1 - y;
        for (int x = x0; x < x1; ++x) {
            uint8_t mb = maskRow ? maskRow[x] : 255;
            if (mb == 0) continue;
            float px = x + 0.5f - s.center.x;
            float cover;
            if (shaped) {
                float u = (px + s.radius) / side;
                if (u < 0 || u >= 1) continue;
                int sx = std::min(s.shape->width - 1, static_cast<int>(u * s.shape->width));
                cover = s.shape->At(sx, s.shape->height - 1 - sy)[3] / 255.f;
            } else if (std::fabs(px) <= fullHalf) {
                cover = 1.f;
            } else {
                // Coverage falls from 1 to 0 across one pixel at the edge: with radius 5, a pixel
                // centre 4.5 away gets 1, 5 away gets 0.5 and 5.5 away gets 0.
                cover = std::clamp(s.radius - std::sqrt(px * px + py * py) + 0.5f, 0.f, 1.f);
            }
            uint8_t* d = image_.At(x, row);
            // Blending an opaque colour at full coverage would give that same colour, so the float
            // work is skipped.
            if (opaque && cover >= 1.f && mb == 255) {
                d[0] = solid[0], d[1] = solid[1], d[2] = solid[2], d[3] = solid[3];
                continue;
            }
            Color c = s.color;
            if (patternRow) {
                int tx = static_cast<int>(std::floor(x * s.patternScale.x)) % pattern->width;
                if (tx < 0) tx += pattern->width;
                const uint8_t* t = patternRow + static_cast<size_t>(tx) * 4;
                c = Color(c.r * t[0] / 255.f, c.g * t[1] / 255.f, c.b * t[2] / 255.f, c.a * t[3] / 255.f);
            }
            // Erasing ignores the colour's alpha: coverage and mask alone set its strength.
            float a = cover * (mb / 255.f) * (erasing ? 1.f : c.a);
            if (a <= 0) continue;
            if (s.erase == StampErase::ToOriginal) {
                const uint8_t* o = original_.At(x, row);
                // Moves all four channels part of the way back: 100 towards 200 at a = 0.5 gives
                // 150.
                for (int k = 0; k < 4; ++k) d[k] = ToByte((d[k] + (o[k] - d[k]) * a) / 255.f);
                continue;
            }
            if (s.erase == StampErase::ToTransparent) {
                d[3] = ToByte(d[3] / 255.f * (1 - a));
                continue;
            }
            float dr = d[0] / 255.f, dg = d[1] / 255.f, db = d[2] / 255.f, da = d[3] / 255.f;
            // Straight alpha: dividing by outA keeps the colour from darkening. Half-covered red
            // over a clear pixel stays full red with alpha 0.5.
            float outA = a + da * (1 - a);
            float r = 0, g = 0, b = 0;
            if (outA > 0) {
                r = (c.r * a + dr * da * (1 - a)) / outA;
                g = (c.g * a + dg * da * (1 - a)) / outA;
                b = (c.b * a + db * da * (1 - a)) / outA;
            }
            d[0] = ToByte(r), d[1] = ToByte(g), d[2] = ToByte(b), d[3] = ToByte(outA);
        }
    }
    Touch({x0, y0, x1, y1});
}

int PaintCanvas::StampLine(Vec2 from, Vec2 to, const PaintStamp& brush) {
    // A quarter of the radius between dabs (at least a pixel) keeps round edges smooth.
    float spacing = std::max(1.f, brush.radius * 0.25f);
    float len = Vec2::Distance(from, to);
    // With radius 8 the spacing is 2, so a length of 9 takes 5 dabs, 1.8 apart. A zero length
    // still gives one dab, at `to`.
    int n = std::max(1, static_cast<int>(std::ceil(len / spacing)));
    PaintStamp s = brush;
    for (int i = 1; i <= n; ++i) {
        s.center = from + (to - from) * (static_cast<float>(i) / n);
        Stamp(s);
    }
    return n;
}

void PaintCanvas::Fill(Color color) {
    if (!ready()) return;
    for (int y = 0; y < image_.height; ++y)
        for (int x = 0; x < image_.width; ++x) {
            // The mask is the only strength here; the colour's alpha is not used. Skipping zero
            // also keeps outA above 0 for the division below.
            float a = MaskAt(x, y) / 255.f;
            if (a <= 0) continue;
            uint8_t* d = image_.At(x, image_.height - 1 - y);
            float da = d[3] / 255.f, outA = a + da * (1 - a);
            for (int c = 0; c < 3; ++c) {
                float ch = c == 0 ? color.r : c == 1 ? color.g : color.b;
                d[c] = ToByte((ch * a + d[c] / 255.f * da * (1 - a)) / outA);
            }
            d[3] = ToByte(outA);
        }
    Touch({0, 0, image_.width, image_.height});
}

void PaintCanvas::Restore() {
    if (original_.Empty()) return;
    image_ = original_;
    Touch({0, 0, image_.width, image_.height});
}

Image MakeRoundBrush(int size) {
    size = std::max(1, size);
    Image img(size, size, 0xFFFFFF00);
    float r = size / 2.f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = x + 0.5f - r, dy = y + 0.5f - r;
            // Only alpha is written, over white. At size 4 a corner pixel's centre is 2.12 from
            // the middle, so it gets 2 - 2.12 + 0.5 = 0.38, stored as 97.
            img.At(x, y)[3] = ToByte(r - std::sqrt(dx * dx + dy * dy) + 0.5f);
        }
    return img;
}

} // namespace engine
