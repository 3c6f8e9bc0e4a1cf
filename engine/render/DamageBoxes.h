#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/GraphicsDevice.h"

namespace engine {

// Whole-pixel boxes as x0, y0, x1, y1 (exclusive ends).
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int64_t Area() const { return x1 > x0 && y1 > y0 ? static_cast<int64_t>(x1 - x0) * (y1 - y0) : 0; }
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    PixelBox Union(const PixelBox& o) const;
    PixelBox Intersection(const PixelBox& o) const;
    bool Overlaps(const PixelBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool Contains(const PixelBox& o) const { return x0 <= o.x0 && y0 <= o.y0 && o.x1 <= x1 && o.y1 <= y1; }
    bool operator==(const PixelBox&) const = default;
};

// Gathers the boxes that changed on a target into a few disjoint rectangles to draw again. Two boxes
// become one only where their bounding box costs little more than drawing both (overlapping or not):
// a tall thing crossing a wide band stays a box of its own, cut where the band already covers it, so
// two small changes far apart on a diagonal do not repaint all between them.
class DamageBoxes {
public:
    DamageBoxes(int width, int height) : w_(width), h_(height) {}

    // Empty again, for a target of the given size (the buffers are kept for the next frame).
    void Reset(int width, int height) { w_ = width, h_ = height, boxes_.clear(); }
    // A changed box, clipped to the target (an empty one is left out).
    void Add(PixelBox b);
    // Disjoint rectangles covering every box added, at most `maxRects` (each one draws the frame's
    // passes once more), appended as screen rectangles.
    void Finish(std::vector<ScreenRect>& out, size_t maxRects);
    // The same as boxes, valid until the next call.
    const std::vector<PixelBox>& FinishBoxes(size_t maxRects);

    // Drawing a rectangle on its own costs the frame's geometry once more and the rasteriser's setup on
    // the tiles it touches: about a tile's pixels of fill (measured on the games' frames).
    static constexpr int64_t kRectOverhead = 64 * 64;

private:
    int w_, h_;
    std::vector<PixelBox> boxes_; // may overlap while gathering; a few dozen at most
    std::vector<PixelBox> out_, pieces_, next_, plain_;
    std::vector<char> taken_, bestTaken_, alive_;
    std::vector<int64_t> costs_;
};

} // namespace engine
