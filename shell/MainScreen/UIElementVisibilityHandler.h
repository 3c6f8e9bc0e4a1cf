#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "shell/MainScreen/IVisibilityState.h"

namespace engine::ui {
class RectTransform;
}

// A panel element that slides up or down into view; its shown height leaves room for the banner
// when there is one.
class UIElementVisibilityHandler : public engine::Component, public IVisibilityState {
public:
    static constexpr float TRANSITION_DURATION = 0.5f;

    // Template data.
    float _showPos = 0;
    float _noBannerShowPos = 0;
    float _hidePos = 0;
    engine::Ease _showEase = engine::Ease::OutBack;
    engine::Ease _hideEase = engine::Ease::InBack;

    void Awake() override;
    void Show(bool animate) override;
    void Hide(bool animate) override;

private:
    void MoveTo(float y, engine::Ease ease, float duration);
    engine::Ref<engine::ui::RectTransform> _rectTransform;
};
