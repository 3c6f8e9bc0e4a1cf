#pragma once
#include "engine/render/Screen.h"

namespace NUX::GameUtils {

// The visible play area of the 2D games in world units: 5.76 above and below the centre, and as wide
// as the screen's aspect allows.
class ScreenBoundsManager {
public:
    static constexpr float kHalfHeight = 5.76f;
    static float GetScreenHalfHeight() { return kHalfHeight; }
    static float GetScreenHeight() { return 2 * kHalfHeight; }
    static float GetScreenHalfWidth() {
        int h = engine::Screen::height();
        return h > 0 ? static_cast<float>(engine::Screen::width()) / static_cast<float>(h) * kHalfHeight : kHalfHeight;
    }
    static float GetScreenWidth() { return 2 * GetScreenHalfWidth(); }
};

} // namespace NUX::GameUtils
