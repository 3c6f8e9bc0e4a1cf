#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class RectTransform;
}

// Anchored heights of a panel: shown, shown with room for a banner, hidden.
struct PanelState {
    engine::Ref<engine::ui::RectTransform> PanelRect;
    float VisiblePos = 0;
    float VisiblePosPri = 0;
    float InvisiblePos = 0;
};

// Slides the drawing game's panels out of the way while the finger draws and back when it lifts.
class UIPanelVisibilityHandler : public engine::Component {
public:
    static constexpr float DURATION = 0.35f;
    std::vector<PanelState> _panelStates;
    // Whether the game screen shows a banner (the shown panels then leave room for it); taken from the
    // game screen when there is one.
    bool bannerShown = false;

    void Awake() override;
    void SetVisibility(bool value);
};
