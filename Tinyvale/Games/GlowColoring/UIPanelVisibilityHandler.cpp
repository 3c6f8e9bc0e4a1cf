/*
 * Moves panels between their anchored heights, changing only y; the banner flag is read again from
 * the game screen on each SetVisibility() call.
 */
#include "Tinyvale/Games/GlowColoring/UIPanelVisibilityHandler.h"

#include "engine/ui/RectTransform.h"
#include "shell/GameScreen/GameLoader.h"
#include "engine/ui/UiTweens.h"

void UIPanelVisibilityHandler::Awake() {
    // Placed at the hidden height without a tween, so the call below makes the panels slide in.
    for (auto& p : _panelStates)
        if (auto* rt = p.PanelRect.get()) rt->SetAnchoredPosition({rt->anchoredPosition().x, p.InvisiblePos});
    SetVisibility(true);
}

void UIPanelVisibilityHandler::SetVisibility(bool value) {
    if (auto* loader = GameLoader::Instance()) bannerShown = loader->showad;
    for (auto& p : _panelStates) {
        auto* rt = p.PanelRect.get();
        if (!rt) continue;
        float y = !value ? p.InvisiblePos : bannerShown ? p.VisiblePosPri : p.VisiblePos;
        engine::ui::DoAnchorPos(rt, {rt->anchoredPosition().x, y}, DURATION);
    }
}
