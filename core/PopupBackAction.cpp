/*
 * Gives a popup one removable entry on the back key and slides its panel through the overlay
 * canvas.
 */
#include "core/PopupBackAction.h"

#include "core/BackButtonHandler.h"
#include "core/CommonCanvasHandler.h"
#include "core/PluginManager.h"

namespace KidsAppPlugin {

void PopupBackAction::Install(std::function<void()> close) {
    // One object holds one id, so an earlier entry must go before its id is overwritten, or it
    // could no longer be removed.
    Remove();
    auto* app = PluginManager::Instance();
    if (!app) return;
    id_ = app->SetPopupBackAction([close = std::move(close)] {
        if (auto* a = PluginManager::Instance()) a->PlayButtonClickSound();
        if (close) close();
    });
}

void PopupBackAction::Remove() {
    // Zero means nothing is installed, so a repeated Remove does nothing.
    if (!id_) return;
    auto* app = PluginManager::Instance();
    if (auto* back = app ? app->backButtonHandler() : nullptr) back->RemovePopupBackAction(id_);
    id_ = 0;
}

void SlidePopup(engine::GameObject* panel, bool show) {
    if (!panel) return;
    if (auto* canvas = CommonCanvasHandler::Instance())
        canvas->SetVisibility(show ? PanelVisibility::Show : PanelVisibility::Hide, panel);
}

} // namespace KidsAppPlugin
