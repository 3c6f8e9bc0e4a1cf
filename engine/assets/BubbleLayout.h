#pragma once
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/assets/ArtPainter.h"
#include "engine/assets/Image.h"
#include "engine/core/Math.h"

namespace engine {

// A shape as coverage (0..255) over a pixel box, rows top to bottom: the silhouette a pop-it is cut to.
struct ShapeMask {
    int width = 0, height = 0;
    std::vector<uint8_t> coverage;

    bool Empty() const { return width <= 0 || height <= 0; }
    // 0 outside the box.
    uint8_t At(int x, int y) const;
    // Whether the pixel under (x, y) (pixels from the top-left corner) is at least half covered.
    bool Inside(float x, float y) const;
    // The covered part only, with `border` clear pixels around it (an empty mask stays empty).
    ShapeMask Trimmed(int border) const;
    // The shape grown by `pixels` all round, in a box `pad` pixels larger on every side (at least
    // enough to hold the growth).
    ShapeMask Grown(float pixels, int pad) const;

    // The alpha of a picture.
    static ShapeMask FromImage(const Image& image);
    // Whatever `draw` paints into a clear `width` x `height` box, in pixels.
    static ShapeMask FromDrawing(int width, int height, const std::function<void(ArtPainter&)>& draw);
    // A numeral, a letter or a short word in the rounded app font, `pixelHeight` tall once trimmed,
    // its strokes fattened by `boldness` (a fraction of the height) so bubbles fit inside them.
    static ShapeMask FromGlyph(std::string_view utf8, int pixelHeight, float boldness = 0.06f);
    // The silhouette of a colour emoji.
    static ShapeMask FromEmoji(std::string_view utf8, int pixelHeight);
    // The inside of a vector outline drawn in a `width` x `height` pixel box.
    static ShapeMask FromOutline(const ArtPath& path, int width, int height);
};

struct BubbleLayoutOptions {
    float spacing = 0.14f;     // pitch between bubble centres, in units of the mask's height
    float bubbleScale = 0.9f;  // bubble diameter over the pitch
    bool staggered = true;     // every other row shifted half a pitch: a honeycomb like a real pop-it
    int offsetTries = 4;       // grid offsets tried per axis; the one that holds most bubbles wins
};

// Bubble cells on a grid inside a shape. Coordinates are centred on the mask's box, y up, in units of
// its height (so the box spans y -0.5 .. 0.5): multiply by a world height to place them.
struct BubbleLayout {
    std::vector<std::vector<Vec2>> rows;  // top row first, each left to right
    float bubbleDiameter = 0;
    float aspect = 1;  // the mask box's width over its height

    size_t Count() const;
    std::vector<Vec2> Cells() const;  // every cell, row by row
};

BubbleLayout LayOutBubbles(const ShapeMask& mask, const BubbleLayoutOptions& options = {});
// Whether a whole bubble (centre and diameter in layout units) lies inside the mask.
bool BubbleInside(const ShapeMask& mask, Vec2 centre, float diameter);

// The silicone body behind the bubbles: the mask grown by `grow` (a fraction of its height) all round,
// with a soft top-lit gradient, a darker rim and a drop shadow. `pad` is the clear border, in mask
// pixels, added on every side: the body picture is (width + 2 pad) x (height + 2 pad).
struct BubbleBody {
    Image image;
    int pad = 0;
};
BubbleBody DrawBubbleBody(const ShapeMask& mask, PaintColor colour, float grow = 0.05f);

} // namespace engine
