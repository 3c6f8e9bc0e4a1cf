#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "shell/MainScreen/PanelType.h"
#include "utils/GameUtils/SingletonBehaviour.h"

namespace engine {
class Animator;
namespace ui {
class RectTransform;
}
} // namespace engine

// Slides the main screen's root between the home panel and the selection panel, remembers which
// panel was reached for the next load of the scene, and raises the panel events the panels' parts
// listen to. Touch and the back key are held from the play button's press, and during a slide.
class PanelTransitionHandler : public NUX::GameUtils::SingletonBehaviour<PanelTransitionHandler> {
public:
    static constexpr float TRANSITION_DURATION = 0.75f;
    static constexpr const char* kIdleState = "Button_Idle";
    static constexpr const char* kClickState = "Button_Click";
    static constexpr const char* kFirstPlayKey = "PlayBtn_first";
    static constexpr float kPlayButtonDelay = 0.5f;

    // Template data.
    engine::Ref<engine::ui::RectTransform> _parentPanel;
    engine::Ref<engine::Animator> playBtnAnim;

    engine::Event<>& OnHomeScreenOpened() { return onHomeScreenOpened_; }
    engine::Event<>& OnHomeScreenExit() { return onHomeScreenExit_; }
    engine::Event<>& OnSelectionScreenOpened() { return onSelectionScreenOpened_; }
    engine::Event<>& OnSelectionScreenExit() { return onSelectionScreenExit_; }
    void SetOnHomeScreenOpened(engine::Event<> e) { onHomeScreenOpened_ = std::move(e); }
    void SetOnHomeScreenExit(engine::Event<> e) { onHomeScreenExit_ = std::move(e); }
    void SetOnSelectionScreenOpened(engine::Event<> e) { onSelectionScreenOpened_ = std::move(e); }
    void SetOnSelectionScreenExit(engine::Event<> e) { onSelectionScreenExit_ = std::move(e); }
    // Raised on every step of a slide.
    engine::Event<> OnPanelUpdate;

    void Start() override;

    void GoToSelectionScreen();
    void GoToHomeScreen();
    // The play button's click.
    void PopPlayBtn();

    static PanelType GetPanelType() { return _panelType; }
    // Tests and a fresh run of the app start on the home panel.
    static void ResetPanelType() { _panelType = PanelType::HomeScreenPanel; }

private:
    engine::Routine StartPanel(PanelType panel);
    engine::Routine UpdateBannerNextFrame();
    engine::Routine PlayThenSlide();
    void Slide(float targetX, engine::Event<>& exitEvent, PanelType reached);
    void ReportFirstReturn();

    static inline PanelType _panelType = PanelType::HomeScreenPanel;
    bool playPending_ = false;
    engine::Event<> onHomeScreenOpened_, onHomeScreenExit_, onSelectionScreenOpened_, onSelectionScreenExit_;
};
