#pragma once
#include "engine/assets/Image.h"

#include <optional>
#include <vector>

namespace engine {

struct PackRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Skyline packing into a fixed-size area. Each rect gets `padding` free pixels on every side
// (shared with the border), so filtered sampling never bleeds a neighbour in.
class AtlasPacker {
public:
    AtlasPacker(int width, int height, int padding = 2);

    // Where a w x h picture goes (without its padding), or nothing when it does not fit.
    std::optional<PackRect> Insert(int w, int h);
    // Makes the area larger (never smaller), keeping everything packed so far.
    void Grow(int width, int height);
    void Reset();

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Padding() const { return padding_; }

private:
    struct Segment {
        int x, y, w;
    };
    int width_, height_, padding_;
    std::vector<Segment> skyline_;
};

struct PackedAtlas {
    Image image;
    std::vector<PackRect> rects;  // same order as the input; where each picture sits
    bool ok = false;              // false when they do not all fit in maxSize
};

// Packs pictures into the smallest power-of-two square-ish atlas up to maxSize. The padding around
// each picture repeats its edge pixels, so sampling at the rim stays clean.
PackedAtlas PackImages(const std::vector<const Image*>& images, int maxSize = 4096, int padding = 2);

// Copies src into dst at (x,y) and repeats its border `extrude` pixels outwards.
void BlitExtruded(const Image& src, Image& dst, int x, int y, int extrude);

} // namespace engine
