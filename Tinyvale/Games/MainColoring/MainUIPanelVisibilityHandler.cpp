/*
 * Starts the panels at their hidden heights and slides them into view on Awake, then moves them
 * between the two heights on request, keeping each panel's x and skipping empty references.
 */
#include "Tinyvale/Games/MainColoring/MainUIPanelVisibilityHandler.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

void MainUIPanelVisibilityHandler::Awake() {
    for (auto& p : _panelStates)
        if (auto* rt = p.PanelRect.get()) rt->SetAnchoredPosition({rt->anchoredPosition().x, p.InvisiblePos});
    SetVisibility(true);
}

void MainUIPanelVisibilityHandler::SetVisibility(bool value) {
    for (auto& p : _panelStates)
        if (auto* rt = p.PanelRect.get()) engine::ui::DoAnchorPos(rt, {rt->anchoredPosition().x, value ? p.VisiblePos : p.InvisiblePos}, DURATION);
}
