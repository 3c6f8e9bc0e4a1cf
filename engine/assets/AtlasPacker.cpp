/*
 * Packs rectangles with a skyline: a left-to-right list of segments, each giving the lowest free y
 * over its span, which starts as one flat segment across the full width. Insert finds the lowest
 * resting place for a padded cell, raises the skyline there and returns the picture's corner
 * inside that cell. PackImages sorts the pictures, tries larger areas until they all fit, and only
 * then copies pixels with BlitExtruded, which fills the padding.
 */
#include "engine/assets/AtlasPacker.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace engine {

AtlasPacker::AtlasPacker(int width, int height, int padding)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), padding_(std::max(padding, 0)) {
    Reset();
}

void AtlasPacker::Reset() { skyline_ = {{0, 0, width_}}; }

void AtlasPacker::Grow(int width, int height) {
    if (width > width_) {
        // The new strip on the right starts empty.
        skyline_.push_back({width_, 0, width - width_});
        width_ = width;
    }
    height_ = std::max(height_, height);
}

std::optional<PackRect> AtlasPacker::Insert(int w, int h) {
    // An empty picture leaves the skyline untouched and sits at the origin, so PackImages can pass
    // null entries through as 0 x 0.
    if (w <= 0 || h <= 0) return PackRect{0, 0, std::max(w, 0), std::max(h, 0)};
    const int cellW = w + padding_ * 2, cellH = h + padding_ * 2;
    int bestIndex = -1, bestY = 0, bestWaste = 0;
    for (size_t i = 0; i < skyline_.size(); ++i) {
        int x = skyline_[i].x;
        // Segments run left to right, so a cell that overshoots the right edge from here also does
        // so from the later ones.
        if (x + cellW > width_) break;
        // The cell rests on the highest segment it spans.
        int y = 0, span = 0;
        size_t j = i;
        while (span < cellW && j < skyline_.size()) {
            y = std::max(y, skyline_[j].y);
            span += skyline_[j].w;
            ++j;
        }
        if (span < cellW || y + cellH > height_) continue;
        int waste = 0;
        for (size_t k = i, covered = 0; k < j; ++k) {
            int segW = std::min(skyline_[k].w, cellW - int(covered));
            waste += (y - skyline_[k].y) * segW;
            covered += skyline_[k].w;
        }
        // The lowest resting height wins; on a tie, the spot that buries the least free area under
        // the cell.
        if (bestIndex < 0 || y < bestY || (y == bestY && waste < bestWaste)) {
            bestIndex = int(i);
            bestY = y;
            bestWaste = waste;
        }
    }
    if (bestIndex < 0) return std::nullopt;
    const int x = skyline_[bestIndex].x;
    // Replace the spanned segments with the new top, keeping whatever sticks out on the right.
    Segment top{x, bestY + cellH, cellW};
    size_t i = size_t(bestIndex);
    int end = x + cellW;
    // In a fresh area 64 wide with padding 2, a 10 x 10 picture makes a 14 x 14 cell: the skyline
    // becomes {0, 14, 14}, {14, 0, 50} and the returned rect starts at (2, 2).
    while (i < skyline_.size() && skyline_[i].x < end) {
        int segEnd = skyline_[i].x + skyline_[i].w;
        if (segEnd > end) {
            skyline_[i].w = segEnd - end;
            skyline_[i].x = end;
            break;
        }
        skyline_.erase(skyline_.begin() + std::ptrdiff_t(i));
    }
    skyline_.insert(skyline_.begin() + bestIndex, top);
    // Merge neighbours at the same height.
    for (size_t k = 0; k + 1 < skyline_.size();) {
        if (skyline_[k].y == skyline_[k + 1].y) {
            skyline_[k].w += skyline_[k + 1].w;
            skyline_.erase(skyline_.begin() + std::ptrdiff_t(k) + 1);
        } else {
            ++k;
        }
    }
    return PackRect{x + padding_, bestY + padding_, w, h};
}

void BlitExtruded(const Image& src, Image& dst, int x, int y, int extrude) {
    if (src.Empty()) return;
    for (int dy = -extrude; dy < src.height + extrude; ++dy) {
        int ty = y + dy;
        if (ty < 0 || ty >= dst.height) continue;
        // Clamping repeats the nearest border pixel: with extrude 2, rows -2 and -1 both read
        // source row 0.
        int sy = std::clamp(dy, 0, src.height - 1);
        for (int dx = -extrude; dx < src.width + extrude; ++dx) {
            int tx = x + dx;
            if (tx < 0 || tx >= dst.width) continue;
            int sx = std::clamp(dx, 0, src.width - 1);
            std::memcpy(dst.At(tx, ty), src.At(sx, sy), 4);
        }
    }
}

PackedAtlas PackImages(const std::vector<const Image*>& images, int maxSize, int padding) {
    PackedAtlas out;
    std::vector<size_t> order(images.size());
    std::iota(order.begin(), order.end(), 0);
    auto height = [&](size_t i) { return images[i] ? images[i]->height : 0; };
    auto width = [&](size_t i) { return images[i] ? images[i]->width : 0; };
    // Tall pictures first pack tighter on a skyline.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return height(a) != height(b) ? height(a) > height(b) : width(a) > width(b);
    });
    long long area = 0;
    for (size_t i = 0; i < images.size(); ++i)
        area += (long long)(width(i) + padding * 2) * (height(i) + padding * 2);
    // The summed cell area gives the first guess: an area of 10000 goes from 64 x 64 through 128 x
    // 64 (8192) to 128 x 128 (16384).
    int w = 64, h = 64;
    while ((long long)w * h < area && (w < maxSize || h < maxSize)) (w <= h ? w : h) *= 2;
    w = std::min(w, maxSize), h = std::min(h, maxSize);
    while (true) {
        // A failed size is abandoned whole: the next one starts with an empty packer and fresh
        // rects.
        AtlasPacker packer(w, h, padding);
        std::vector<PackRect> rects(images.size());
        bool fits = true;
        for (size_t i : order) {
            auto r = packer.Insert(width(i), height(i));
            if (!r) {
                fits = false;
                break;
            }
            // Stored under the input index, not the sorted one, so callers can match rects to
            // their pictures.
            rects[i] = *r;
        }
        if (fits) {
            out.image = Image(w, h);
            for (size_t i = 0; i < images.size(); ++i)
                if (images[i]) BlitExtruded(*images[i], out.image, rects[i].x, rects[i].y, padding);
            out.rects = std::move(rects);
            out.ok = true;
            return out;
        }
        if (w >= maxSize && h >= maxSize) return out;
        (w <= h && w < maxSize ? w : h) *= 2;
    }
}

} // namespace engine
