/*
 * Derives the visible world size from a fixed camera half height and the screen's aspect ratio,
 * read anew on each call.
 */
#include "core/ScreenBoundsManager.h"

#include "engine/render/Screen.h"

float ScreenBoundsManager::AspectRatio() {
    const int w = engine::Screen::width(), h = engine::Screen::height();
    // Cast before dividing, since integer division would turn 1920 / 1080 into 1.
    return (w > 0 && h > 0) ? static_cast<float>(w) / static_cast<float>(h) : 1.f;
}
float ScreenBoundsManager::GetScreenHalfHeight() { return CAMERA_ORTHOGRAPHIC_SIZE; }
float ScreenBoundsManager::GetScreenHeight() { return CAMERA_ORTHOGRAPHIC_SIZE * 2; }
// At 16:9 this is 1.778 * 5.76 = 10.24.
float ScreenBoundsManager::GetScreenHalfWidth() { return AspectRatio() * CAMERA_ORTHOGRAPHIC_SIZE; }
float ScreenBoundsManager::GetScreenWidth() { return AspectRatio() * CAMERA_ORTHOGRAPHIC_SIZE * 2; }
