// The app object's forwarding to the gate, settings, rating and new-game popups on its object.
#include "core/InAppReview.h"
#include "core/NewGamePopupHandler.h"
#include "core/ParentalGateHandler.h"
#include "core/PluginManager.h"
#include "core/RateUsHandler.h"
#include "core/SettingsHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/AppConfig.h"
#include "engine/platform/Device.h"
#include "engine/platform/Links.h"

using KidsAppPlugin::ParentalGateHandler;
using KidsAppPlugin::RateUsHandler;
using KidsAppPlugin::SettingsHandler;
using Tinyvale::MainApp::Scripts::NewGamePopup::NewGamePopupHandler;

namespace {
// Unlike the cached lookup of the other services, this searches on every call, through the
// children too, and logs a warning each time nothing is found. Callers must test the result for
// null.
template <class T> T* Find(const PluginManager* app, const char* what) {
    T* found = app->GetComponentInChildren<T>(true);
    if (!found) engine::Log::Warning(std::string("The app object has no ") + what);
    return found;
}
} // namespace

SettingsHandler* PluginManager::settingsHandler() { return Find<SettingsHandler>(this, "SettingsHandler"); }
ParentalGateHandler* PluginManager::parentalGateHandler() { return Find<ParentalGateHandler>(this, "ParentalGateHandler"); }
RateUsHandler* PluginManager::rateUsHandler() { return Find<RateUsHandler>(this, "RateUsHandler"); }
InAppReview* PluginManager::inAppReview() { return Find<InAppReview>(this, "InAppReview"); }
NewGamePopupHandler* PluginManager::newGamePopupHandler() { return Find<NewGamePopupHandler>(this, "NewGamePopupHandler"); }

void PluginManager::ShowSettings() {
    if (auto* s = settingsHandler()) s->ShowSettings();
}
void PluginManager::HideSettings() {
    if (auto* s = settingsHandler()) s->HideSettings();
}
// Without a gate handler the action is dropped and not run, so a missing gate keeps access closed.
void PluginManager::ShowParentalGate(Action onAccessGranted) {
    if (auto* g = parentalGateHandler()) g->ShowParentalGate(std::move(onAccessGranted));
}
void PluginManager::ShowNewGamePopUp() {
    if (auto* n = newGamePopupHandler()) n->Show();
}
void PluginManager::HideNewGamePopUp() {
    if (auto* n = newGamePopupHandler()) n->Hide();
}
void PluginManager::ToggleLocalRateUs(bool value) {
    if (auto* r = rateUsHandler()) r->ToggleLocalRateUs(value);
}
// If the component is absent this only logs a warning; it does not fall back to the store page.
void PluginManager::OpenNativeRateUs() {
    if (auto* r = inAppReview()) r->ShowReview();
}

// Joins the configured store address, a fixed path and the app's identifier. For an app called
// com.example.game the result ends in /store/apps/details?id=com.example.game. The configured
// address should have no slash at its end, since the path brings its own.
std::string PluginManager::RateUsStoreLink() {
    return engine::AppConfig::GetString("servers.appStore", "https://play.google.com") +
           "/store/apps/details?id=" + engine::Device::AppIdentifier();
}

void PluginManager::OpenRateUsInStore() {
    // A failure is only logged; the caller is not told.
    if (!engine::Links::Open(RateUsStoreLink())) engine::Log::Warning("The store page could not be opened");
}
