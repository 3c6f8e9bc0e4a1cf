#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

// Scales a root canvas with the screen so that layouts made for one resolution fit others.
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.5f; // 0 = width, 1 = height, blended logarithmically between
    float scaleFactor = 1;            // for constant pixel size

    // The factor for a screen size, as a pure function for layout tests.
    static float ScaleFor(Vec2 screen, Vec2 reference, float match);
    void Apply();
    void Awake() override { Apply(); }
    void OnEnable() override { Apply(); }
};

} // namespace engine::ui
