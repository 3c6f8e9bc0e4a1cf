/*
 * Declares the play button's visibility component, which PanelUIElementsHandler finds and drives
 * through IVisibilityState.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "shell/MainScreen/IVisibilityState.h"

namespace engine::ui {
class RectTransform;
}

// The play button grows in and shrinks away with its panel.
class PlayButtonVisibilityHandler : public engine::Component, public IVisibilityState {
public:
    static constexpr float TRANSITION_DURATION = 0.5f;

    // Template data.
    float _showScale = 1;
    // Scaling to zero hides the button but leaves its object active, so a later Show still passes
    // the active check in ScaleTo.
    float _hideScale = 0;
    // OutBack overshoots the target slightly before settling.
    engine::Ease _showEase = engine::Ease::OutBack;
    engine::Ease _hideEase = engine::Ease::InBack;

    void Awake() override;
    void Show(bool animate) override;
    void Hide(bool animate) override;

private:
    void ScaleTo(float scale, engine::Ease ease, bool animate);
    engine::Ref<engine::ui::RectTransform> _rectTransform;
};
