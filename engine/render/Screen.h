#pragma once
#include <optional>

#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {

enum class ScreenOrientation { LandscapeLeft, LandscapeRight, Portrait, PortraitUpsideDown };

// The drawable area in pixels, origin bottom-left. Sizes come from the graphics device when there is one.
class Screen {
public:
    static int width();
    static int height();
    // Dots per inch: the display's in a window; a setting headless (160 unless changed).
    static float dpi();
    static void SetDpi(float dpi);
    // The part of the screen clear of notches and rounded corners; the full screen unless overridden.
    static Rect safeArea();
    static void SetSafeArea(std::optional<Rect> area);
    static ScreenOrientation orientation() { return ScreenOrientation::LandscapeLeft; }
    // Headless: resizes the off-screen target. In the window it is the window that decides the size.
    static void SetResolution(int width, int height);
    // Fires with the new width and height after the drawable size changed.
    static Event<int, int>& resized();

    // The window loop reports a new drawable size through here.
    static void NotifyResized(int width, int height);
    // Back to the defaults (tests).
    static void ResetSettings();
};

} // namespace engine
