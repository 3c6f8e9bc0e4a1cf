/*
 * Runs the exit confirmation and its claim on the back key. Enabling registers a back action that
 * plays the click sound and then answers no; answering no withdraws that action and slides the
 * panel out. The stored id links the two steps.
 */
#include "core/ExitPopupHandler.h"

#include "core/BackButtonHandler.h"
#include "core/CommonCanvasHandler.h"
#include "core/PluginManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Tinyvale::MainApp::Scripts::ExitPopup {

void ExitPopupHandler::OnEnable() {
    engine::Log::Info("Exit pop up Enable");
    auto* app = PluginManager::Instance();
    if (!app) return;
    // An id left from an earlier enable is withdrawn first, so repeated enables do not pile up
    // actions.
    if (auto* back = app->backButtonHandler(); back && backActionId_) back->RemovePopupBackAction(backActionId_);
    backActionId_ = app->SetPopupBackAction([this] {
        if (auto* a = PluginManager::Instance()) a->PlayButtonClickSound();
        OnClick_No();
    });
}

void ExitPopupHandler::OnClick_Yes() {
    if (auto* e = engine::Engine::Instance()) e->Quit();
}

void ExitPopupHandler::OnClick_No() {
    auto* app = PluginManager::Instance();
    if (auto* back = app ? app->backButtonHandler() : nullptr) back->RemovePopupBackAction(backActionId_);
    backActionId_ = 0;
    if (auto* canvas = KidsAppPlugin::CommonCanvasHandler::Instance())
        canvas->SetVisibility(KidsAppPlugin::PanelVisibility::Hide, gameObject());
}

} // namespace Tinyvale::MainApp::Scripts::ExitPopup
