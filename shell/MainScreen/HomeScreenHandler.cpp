/*
 * Subscribes to the panel handler's home-screen-opened event while enabled and, when it fires,
 * makes the back key play a click and open the exit popup. Subscribing is tried in OnEnable and
 * again in Start; the listener id, zero while unsubscribed, keeps it from happening twice.
 */
#include "shell/MainScreen/HomeScreenHandler.h"

#include "core/AdsHandler.h"
#include "core/PluginManager.h"
#include "engine/core/Log.h"
#include "engine/platform/AppConfig.h"
#include "shell/MainScreen/PanelTransitionHandler.h"

bool HomeScreenHandler::ShowsAdInspectorButton() { return engine::AppConfig::GetBool(kAdInspectorSetting, false); }

void HomeScreenHandler::OnEnable() { Listen(); }

void HomeScreenHandler::Start() {
    // The panel handler may have come up after this component was enabled.
    if (!listener_) Listen();
}

void HomeScreenHandler::Listen() {
    auto* panels = PanelTransitionHandler::Instance();
    if (!panels || listener_) return;
    listener_ = panels->OnHomeScreenOpened().Add(this, [this] { OnHomeScreenOpened(); });
}

void HomeScreenHandler::OnDisable() {
    if (auto* panels = PanelTransitionHandler::Instance(); panels && listener_) panels->OnHomeScreenOpened().Remove(listener_);
    // Cleared even when the panel handler is already gone, so that the next OnEnable can subscribe
    // afresh.
    listener_ = 0;
}

void HomeScreenHandler::OnHomeScreenOpened() {
    auto* app = PluginManager::Instance();
    if (!app) return;
    app->SetBackAction([] {
        // The action runs later, so it looks the manager up again instead of keeping the pointer
        // found above.
        if (auto* a = PluginManager::Instance()) {
            a->PlayButtonClickSound();
            a->ShowExitPopup();
        }
    });
}

void HomeScreenHandler::OpenSettings() {
    auto* app = PluginManager::Instance();
    if (!app) return;
    app->ShowParentalGate([] {
        if (auto* a = PluginManager::Instance()) a->ShowSettings();
    });
}

void HomeScreenHandler::OnNewMediationAdButtonClick() {
    engine::Log::Info("On new mediation ad button click is getting called");
    if (!ShowsAdInspectorButton()) {
        engine::Log::Warning("Main screen: the ad inspector is for developers only; switched off in the settings");
        return;
    }
    if (auto* ads = KidsAppPlugin::Scripts::AdsHandler::Instance()) ads->OpenInspector();
}
