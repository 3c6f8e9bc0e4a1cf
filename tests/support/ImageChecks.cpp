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

} // namespace testing_support
