/*
 * Answers size, density and safe area queries from the graphics device when there is one, and
 * otherwise from stored settings. Overrides for dpi and safe area come before either. Size changes
 * pass through NotifyResized(), which stores the size and then tells listeners.
 */
#include "engine/render/Screen.h"

#include <SDL2/SDL.h>

#include "engine/render/GraphicsDevice.h"

namespace engine {
namespace {
struct ScreenSettings {
    int width = 1280, height = 720;
    std::optional<float> dpi;
    std::optional<Rect> safeArea;
};
ScreenSettings& settings() {
    static ScreenSettings s;
    return s;
}
constexpr float kHeadlessDpi = 160.f;
} // namespace

int Screen::width() {
    if (auto* d = GraphicsDevice::Instance()) return d->width();
    return settings().width;
}

int Screen::height() {
    if (auto* d = GraphicsDevice::Instance()) return d->height();
    return settings().height;
}

float Screen::dpi() {
    if (settings().dpi) return *settings().dpi;
    auto* d = GraphicsDevice::Instance();
    if (d && d->window()) {
        float ddpi = 0;
        int index = SDL_GetWindowDisplayIndex(d->window());
        // SDL returns 0 on success; a failed or zero reading falls through to the fixed default.
        if (index >= 0 && SDL_GetDisplayDPI(index, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) return ddpi;
    }
    return kHeadlessDpi;
}

void Screen::SetDpi(float dpi) {
    // Zero or a negative value removes the override.
    if (dpi > 0) settings().dpi = dpi;
    else settings().dpi.reset();
}

Rect Screen::safeArea() {
    if (settings().safeArea) return *settings().safeArea;
    return Rect{0, 0, static_cast<float>(width()), static_cast<float>(height())};
}

void Screen::SetSafeArea(std::optional<Rect> area) { settings().safeArea = area; }

void Screen::SetResolution(int w, int h) {
    if (w <= 0 || h <= 0) return;
    auto* d = GraphicsDevice::Instance();
    // With a windowed device the request is ignored; without a device, the size is first fitted to
    // the minimum aspect.
    if (d && d->headless()) {
        d->Resize(w, h);
        NotifyResized(d->width(), d->height());
    } else if (!d) {
        ScreenRect content = LetterboxRect(w, h, GraphicsDevice::minimumAspect());
        NotifyResized(content.width, content.height);
    }
}

Event<int, int>& Screen::resized() {
    static Event<int, int> e;
    return e;
}

void Screen::NotifyResized(int w, int h) {
    // Stored before the event fires, so listeners that query the size without a device see the new
    // one.
    settings().width = w;
    settings().height = h;
    resized().Invoke(w, h);
}

// Size and listeners are kept; only the overrides go.
void Screen::ResetSettings() {
    settings().dpi.reset();
    settings().safeArea.reset();
}

} // namespace engine
