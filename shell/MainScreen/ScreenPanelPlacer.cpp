/*
 * Places the selection panel beside the home panel, stretches the background to match and then
 * reports completion. PanelTransitionHandler waits for that flag before it reads the static
 * position, so the position must be stored before the flag is set.
 */
#include "shell/MainScreen/ScreenPanelPlacer.h"

#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "shell/MainScreen/PanelWidthCalculator.h"

namespace {
std::string Text(engine::Vec2 v) {
    std::ostringstream s;
    s << "(" << v.x << ", " << v.y << ")";
    return s.str();
}
const char* StyleName(ScreenPanelPlacer::SelectionScreenStyle style) {
    switch (style) {
    case ScreenPanelPlacer::SelectionScreenStyle::Normal: return "Normal";
    case ScreenPanelPlacer::SelectionScreenStyle::FarmStyle: return "FarmStyle";
    case ScreenPanelPlacer::SelectionScreenStyle::BoxLayout: return "BoxLayout";
    case ScreenPanelPlacer::SelectionScreenStyle::BoxLayoutAnimated: return "BoxLayoutAnimated";
    }
    return "?";
}
} // namespace

engine::Vec2 ScreenPanelPlacer::GetSelectionScreenPos() {
    engine::Log::Info("GetSelectionScreenPos" + Text(_selectionScreenPanelPos));
    return _selectionScreenPanelPos;
}

// Only FarmStyle assigns and activates a panel; the other styles just log and leave the current
// selection as it is.
void ScreenPanelPlacer::SetSelectionScreen(SelectionScreenStyle style) {
    if (style == SelectionScreenStyle::FarmStyle) {
        _selectionScreenPanel = _farmStyleSelectionScreen;
        if (auto* panel = _selectionScreenPanel.get()) panel->gameObject()->SetActive(true);
    } else {
        engine::Log::Info("Default");
    }
    engine::Log::Info(std::string("Selection screen set to ") + StyleName(style));
}

void ScreenPanelPlacer::Start() { StartCoroutine(Place()); }

engine::Routine ScreenPanelPlacer::Place() {
    SetSelectionScreen(SelectionScreenStyle::FarmStyle);
    // Uses the width that PanelWidthCalculator stored in Awake: 1920 gives x = 2400.
    _selectionScreenPanelPos = {PanelWidthCalculator::GetPanelWidth() * PADDING_FACTOR, 0};
    engine::Log::Info("Selection screen panel pos : " + Text(_selectionScreenPanelPos));
    if (auto* panel = _selectionScreenPanel.get()) panel->SetAnchoredPosition(_selectionScreenPanelPos);
    // Moves the background's upper right corner out by the same distance, so it grows to the right
    // and keeps its left edge.
    if (auto* bg = _bgPanel.get()) bg->SetOffsetMax(_selectionScreenPanelPos);
    co_await engine::NextFrame{};
    placementComplete_ = true;
}
