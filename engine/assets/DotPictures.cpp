#include "engine/assets/DotPictures.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kPi = 3.14159265f;

std::vector<Vec2> StarPoints() {
    std::vector<Vec2> out;
    for (int i = 0; i < 10; ++i) {
        float r = i % 2 == 0 ? 3.0f : 1.25f;
        float a = kPi / 2 - i * kPi / 5; // from the top, clockwise
        out.push_back({r * std::cos(a), r * std::sin(a) - 0.2f});
    }
    return out;
}

std::vector<Vec2> HeartPoints() {
    // From the dip at the top round the right lobe to the point and back up the left, evenly spread.
    return {{0, 1.4f}, {1.4f, 2.8f}, {3.0f, 2.4f}, {3.4f, 0.8f}, {2.2f, -1.0f},
            {0, -3.0f}, {-2.2f, -1.0f}, {-3.4f, 0.8f}, {-3.0f, 2.4f}, {-1.4f, 2.8f}};
}
} // namespace

const std::vector<DotPicture>& DotPictures() {
    static const std::vector<DotPicture> pictures = {
        {"Star", "⭐", StarPoints(), true},
        {"Heart", "❤️", HeartPoints(), true},
        {"House", "🏠", {{-2.6f, -2.6f}, {0, -2.6f}, {2.6f, -2.6f}, {2.6f, 0.6f}, {0, 3.0f}, {-2.6f, 0.6f}}, true},
        {"Fish", "🐟",
         {{3.2f, 0}, {2.0f, 1.5f}, {0, 2.0f}, {-1.8f, 1.2f}, {-3.4f, 2.2f}, {-2.6f, 0}, {-3.4f, -2.2f}, {-1.8f, -1.2f}, {0, -2.0f},
          {2.0f, -1.5f}},
         true},
        {"Boat", "⛵", {{-3.4f, -0.6f}, {-2.4f, -2.4f}, {2.4f, -2.4f}, {3.4f, -0.6f}, {0.3f, -0.6f}, {0.3f, 3.0f}, {-2.4f, -0.2f}}, true},
    };
    return pictures;
}

} // namespace engine
