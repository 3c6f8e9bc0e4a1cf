#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"

namespace engine::ui {
class Canvas;
class Graphic;
} // namespace engine::ui

namespace KidsAppPlugin {

enum class PanelVisibility { Show = 0, Hide = 1 };

struct VisibilityState {
    engine::Color PanelColor;
    engine::Vec3 StartPos;
    engine::Vec3 EndPos;
};

// The overlay canvas the app-wide popups appear on (drawn over every scene, so it needs no camera): a popup slides in from above while the screen
// dims, and slides out below while the dim fades. Touch (and the back key) is blocked while a panel
// slides.
class CommonCanvasHandler : public engine::Component {
public:
    static CommonCanvasHandler* Instance();

    static constexpr float ANIM_DURATION = 0.5f;

    engine::Ref<engine::ui::Canvas> commonCanvas;
    engine::Ref<engine::ui::Graphic> backgroundPanel;

    void Awake() override;
    void Start() override;

    // Slides a panel in or out; OnComplete runs when it has arrived. A request while another slide
    // runs waits for it.
    void SetVisibility(PanelVisibility panelVisibility, engine::GameObject* targetPanel, std::function<void()> OnComplete = {});
    // Puts a panel into the hidden state at once.
    void InitPanel(engine::GameObject* targetPanel);

    // Panels shown and not hidden again; the dim stays while any is.
    int ShownPanelCount() const;
    bool IsTransitionInProgress() const { return _transitionInProgress; }

    static const VisibilityState& StateOf(PanelVisibility v);

private:
    engine::Routine Transition(PanelVisibility v, engine::Ref<engine::GameObject> panel, std::function<void()> onComplete);
    void MarkShown(engine::GameObject* panel, bool shown);

    bool _transitionInProgress = false;
    std::vector<engine::Ref<engine::GameObject>> shown_;
};

} // namespace KidsAppPlugin
