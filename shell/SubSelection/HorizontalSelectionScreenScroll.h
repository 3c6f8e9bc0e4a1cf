#pragma once
#include <string>

#include "engine/core/Object.h"
#include "shell/SubSelection/SubSelectionPanelHandler.h"

class ScrollPositionHandler;
namespace engine::ui {
class RectTransform;
class ScrollRect;
} // namespace engine::ui

// The games as a horizontally scrolling zigzag strip of buttons; a strip shorter than the screen is
// centred and does not scroll.
class HorizontalSelectionScreenScroll : public SubSelectionPanelHandler {
public:
    static constexpr float kStep = 150;         // between buttons, and the margins at both ends
    static constexpr float kButtonScale = 0.8f;
    static constexpr float kButtonHeight = 600; // of a button's first child when the data sets its width
    static constexpr float kViewHeight = 600;   // the panel's height in canvas units

    // Template data.
    std::string _gameButtonTemplate;
    engine::Ref<engine::ui::RectTransform> _contentRect;

    void Awake() override;
    void SetUp() override;
    void OnBackPressed() override;
    void OnSceneReveal() override {}

    // Where button k sits in the strip.
    static engine::Vec2 ButtonPosition(int k, bool bannerLayout);
    static float ContentWidth(int count) { return static_cast<float>(count + 1) * kStep; }
    // The strip's visible width for a screen of this aspect ratio.
    static float VisibleWidth(float aspect) { return aspect * kViewHeight; }

    ScrollPositionHandler* scrollPositionHandler() const;

private:
    static bool BannerLayout();
    void Centre(float contentWidth, float visible);

    engine::Ref<ScrollPositionHandler> _scrollPositionHandler;
    engine::Ref<engine::ui::ScrollRect> _scrollRect;
    // The first-child size every button made from now on gets; none keeps the template's.
    std::optional<engine::Vec2> buttonSize_;
};
