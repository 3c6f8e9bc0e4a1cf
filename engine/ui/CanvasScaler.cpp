/*
 * Works out a scale factor from the screen size, or takes the constant one, and hands it to the
 * root canvas on the same object.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiHost.h"

namespace engine::ui {

float CanvasScaler::ScaleFor(Vec2 screen, Vec2 reference, float match) {
    // The logarithms need positive ratios; without them the scale stays 1.
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    float lw = std::log2(screen.x / reference.x);
    float lh = std::log2(screen.y / reference.y);
    // Blending exponents treats doubling and halving alike. For 3840x1080 against 1920x1080 the
    // logs are 1 and 0, so a match of 0.5 gives about 1.41.
    return std::pow(2.f, lw + (lh - lw) * mathf::Clamp01(match));
}

void CanvasScaler::Apply() {
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas || !canvas->isRootCanvas()) return;
    float f = uiScaleMode == ScaleMode::ConstantPixelSize ? scaleFactor
                                                          : ScaleFor(UiHost::ScreenSize(), referenceResolution, matchWidthOrHeight);
    // Setting the factor refits the canvas, so a difference that is only rounding is ignored.
    if (std::fabs(f - canvas->scaleFactor()) > 1e-6f) canvas->SetScaleFactor(f);
}

} // namespace engine::ui
