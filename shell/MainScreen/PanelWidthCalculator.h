#pragma once
#include "engine/core/Component.h"

// The main canvas's width in reference units, which is how far apart the two panels sit.
class PanelWidthCalculator : public engine::Component {
public:
    void Awake() override;

    static float GetPanelWidth() { return _panelWidth; }
    // Screen width over (screen height over the reference height); the reference width for a bad screen.
    static float Compute(int screenWidth, int screenHeight, float referenceHeight);

private:
    static inline float _panelWidth = 1920;
};
