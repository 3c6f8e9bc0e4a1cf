#pragma once
#include <cstdint>
#include <vector>

#include "engine/assets/Image.h"
#include "engine/core/Math.h"

namespace engine {

// Both modes lay paint over the picture; Additive paints straight into it, as the pattern and part-wise
// colouring brushes ask for, and kept as its own value for the callers that choose it.
enum class PaintMode { Default, Additive };

// What a stamp does to the pixels it covers.
enum class StampErase { None, ToOriginal, ToTransparent };

// A pixel rectangle in texture space (origin bottom-left), x1/y1 exclusive.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    void Encapsulate(const PixelRect& o);
};

// One dab of paint. Positions and sizes in canvas pixels, texture space (y up).
struct PaintStamp {
    Vec2 center{};
    // Half the stamp's width; a round brush covers a circle of this radius.
    float radius = 1;
    Color color = Color::Black();
    PaintMode mode = PaintMode::Default;
    // Brush shape: its alpha is the coverage over the stamp's square; null gives a round brush.
    const Image* shape = nullptr;
    // Takes paint away (back to the original picture, or to nothing) instead of adding colour.
    StampErase erase = StampErase::None;
    // A pattern brush: the colour under each pixel is this picture's texel (tiled in canvas space, scaled by
    // patternScale) times `color`.
    const Image* pattern = nullptr;
    Vec2 patternScale{1, 1};
};

// A picture that brushes paint into on the CPU, clipped by a mask: paint lands only in proportion to the
// mask's alpha, so it never leaves the shape. Coordinates are texture space; image() keeps Image rows
// (top to bottom) so it uploads as it is.
class PaintCanvas {
public:
    PaintCanvas() = default;
    // `mask` must have the picture's size; an empty mask paints everywhere.
    void Init(Image picture, Image mask = {});

    bool ready() const { return !image_.Empty(); }
    int width() const { return image_.width; }
    int height() const { return image_.height; }
    const Image& image() const { return image_; }
    // Replaces the whole picture (undo), keeping the mask.
    void SetImage(const Image& image);
    // 0..255 clip at a texture-space pixel; 255 where there is no mask.
    uint8_t MaskAt(int x, int y) const;
    // 0xRRGGBBAA at a texture-space pixel.
    uint32_t PixelAt(int x, int y) const { return image_.Pixel(x, image_.height - 1 - y); }

    void Stamp(const PaintStamp& stamp);
    // Stamps from `from` to `to`, close enough together that the stroke has no gaps; `to` is included,
    // `from` is not (the previous call stamped it). Returns the number of stamps.
    int StampLine(Vec2 from, Vec2 to, const PaintStamp& brush);
    // Covers the whole picture (inside the mask) with one colour.
    void Fill(Color color);
    // Back to the picture Init was given.
    void Restore();

    // The area changed since the last call, cleared by the call.
    PixelRect TakeDirty();

private:
    void Touch(const PixelRect& r);
    Image image_;
    Image original_;
    std::vector<uint8_t> mask_; // texture-space rows
    PixelRect dirty_;
};

// A round brush picture: white, alpha falling off over the last pixel at the edge.
Image MakeRoundBrush(int size);

} // namespace engine
