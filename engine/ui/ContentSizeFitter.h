#pragma once
#include "engine/core/Component.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine::ui {

// Resizes its rect to its content's minimum or preferred size (a layout group's, or a text's).
class ContentSizeFitter : public Component, private LayoutComponentCounted {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    void Fit();
};

} // namespace engine::ui
