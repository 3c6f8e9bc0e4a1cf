/*
 * Works out the canvas width in reference units on Awake and keeps it in a static field for
 * ScreenPanelPlacer to read.
 */
#include "shell/MainScreen/PanelWidthCalculator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"

float PanelWidthCalculator::Compute(int screenWidth, int screenHeight, float referenceHeight) {
    if (screenWidth <= 0 || screenHeight <= 0 || referenceHeight <= 0) {
        engine::Log::Warning("Main screen: no usable screen size; the panels sit one reference width apart");
        return 1920;
    }
    // A 2048 x 1536 screen with reference height 1080 has a scale of 1536 / 1080 = 1.422, so the
    // width is 1440.
    return static_cast<float>(screenWidth) / (static_cast<float>(screenHeight) / referenceHeight);
}

void PanelWidthCalculator::Awake() {
    auto* scaler = gameObject()->GetComponent<engine::ui::CanvasScaler>();
    const float referenceHeight = scaler ? scaler->referenceResolution.y : 1080.f;
    _panelWidth = Compute(engine::Screen::width(), engine::Screen::height(), referenceHeight);
}
