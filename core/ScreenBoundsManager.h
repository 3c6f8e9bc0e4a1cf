#pragma once

// The visible world area of the 2D camera every scene uses; the width follows the screen's aspect ratio.
class ScreenBoundsManager {
public:
    static constexpr float CAMERA_ORTHOGRAPHIC_SIZE = 5.76f;

    static float GetScreenHalfHeight();
    static float GetScreenHeight();
    static float GetScreenHalfWidth();
    static float GetScreenWidth();
    // Screen width over height in pixels (1 when the screen has no size yet).
    static float AspectRatio();
};
