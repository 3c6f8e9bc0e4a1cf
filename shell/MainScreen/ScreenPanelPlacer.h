#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "utils/GameUtils/SingletonBehaviour.h"

namespace engine::ui {
class RectTransform;
}

// Puts the selection panel one and a quarter panel widths right of the home panel and stretches the
// background under both.
class ScreenPanelPlacer : public NUX::GameUtils::SingletonBehaviour<ScreenPanelPlacer> {
public:
    enum class SelectionScreenStyle { Normal = 0, FarmStyle = 1, BoxLayout = 2, BoxLayoutAnimated = 3 };
    static constexpr float PADDING_FACTOR = 1.25f;

    // Template data.
    engine::Ref<engine::ui::RectTransform> _bgPanel;
    engine::Ref<engine::ui::RectTransform> _farmStyleSelectionScreen;

    void Start() override;
    void SetSelectionScreen(SelectionScreenStyle style);
    bool IsPlacementComplete() const { return placementComplete_; }
    engine::ui::RectTransform* selectionScreenPanel() const { return _selectionScreenPanel.get(); }

    static engine::Vec2 GetSelectionScreenPos();

private:
    engine::Routine Place();

    engine::Ref<engine::ui::RectTransform> _selectionScreenPanel;
    bool placementComplete_ = false;
    static inline engine::Vec2 _selectionScreenPanelPos{};
};
