/*
 * Derives the half-width from the current screen size at each call: 1920 x 1080 gives 5.76 * 16 /
 * 9 = 10.24.
 */
#include "RyxBase/Core/Scripts/ScreenArea.h"

#include "engine/render/Screen.h"

namespace RyxBase::Core::Scripts {

float ScreenArea::HalfWidth() {
    int h = engine::Screen::height();
    // A height of zero falls back to 16:9 instead of dividing by it.
    float aspect = h > 0 ? static_cast<float>(engine::Screen::width()) / static_cast<float>(h) : 16.f / 9.f;
    return kHalfHeight * aspect;
}

} // namespace RyxBase::Core::Scripts
