/*
 * Counts pixels by colour for tests on rendered images, and builds a PNG with a false size by
 * patching a real one-pixel file and renewing its header checksum.
 */
#include "support/ImageChecks.h"

#include <algorithm>
#include <cstdlib>

namespace testing_support {

int ColourfulPixels(const engine::Image& img) {
    int n = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const uint8_t* p = img.At(x, y);
            int hi = std::max({p[0], p[1], p[2]}), lo = std::min({p[0], p[1], p[2]});
            // The widest channel gap has to exceed 60: (200, 150, 140) gives exactly 60 and is not
            // counted.
            n += p[3] > 200 && hi - lo > 60;
        }
    return n;
}

int PixelsNear(const engine::Image& img, uint32_t rgb, int tolerance, int minAlpha) {
    int n = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const uint8_t* p = img.At(x, y);
            n += p[3] >= minAlpha && std::abs(p[0] - int(rgb >> 16)) <= tolerance &&
                 std::abs(p[1] - int((rgb >> 8) & 255)) <= tolerance && std::abs(p[2] - int(rgb & 255)) <= tolerance;
        }
    return n;
}

namespace {
uint32_t Crc32(const uint8_t* data, size_t size) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // The mask is all ones when the low bit is set and zero otherwise, so the polynomial is
        // mixed in without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}
void PutBigEndian(std::vector<uint8_t>& bytes, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}
} // namespace

std::vector<uint8_t> PngDeclaring(uint32_t w, uint32_t h) {
    std::vector<uint8_t> png;
    engine::EncodePng(engine::Image(1, 1, 0xFF0000FF), png);
    // The IHDR chunk follows the 8-byte signature: length (4), type (4), width, height, ..., CRC.
    PutBigEndian(png, 16, w);
    PutBigEndian(png, 20, h);
    // Has to follow both size writes: the CRC covers the 4 type bytes and 13 data bytes from
    // offset 12, and sits right after them at 12 + 17 = 29.
    PutBigEndian(png, 29, Crc32(png.data() + 12, 17));
    return png;
}

} // namespace testing_support
