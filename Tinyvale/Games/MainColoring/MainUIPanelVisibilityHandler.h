#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class RectTransform;
}

// Slides the main colouring game's panels out of the way while the finger draws and back when it lifts.
class MainUIPanelVisibilityHandler : public engine::Component {
public:
    // Anchored heights of a panel: shown and hidden.
    struct PanelState {
        engine::Ref<engine::ui::RectTransform> PanelRect;
        float VisiblePos = 0;
        float InvisiblePos = 0;
    };
    static constexpr float DURATION = 0.35f;
    std::vector<PanelState> _panelStates;

    void Awake() override;
    void SetVisibility(bool value);
};
