/*
 * Shows and hides the rating popup and sends its two buttons through the parental gate.
 * ToggleLocalRateUs is the one place that changes the showing state, the back entry and the panel,
 * so the three stay in step.
 */
#include "core/RateUsHandler.h"

#include "core/CommonCanvasHandler.h"
#include "core/EmailHandler.h"
#include "core/NativeRateUsHandler.h"
#include "core/PluginManager.h"

namespace KidsAppPlugin {

void RateUsHandler::Start() {
    if (auto* canvas = CommonCanvasHandler::Instance(); canvas && rateUsPopUp) canvas->InitPanel(rateUsPopUp.get());
}

void RateUsHandler::ToggleLocalRateUs(bool value) {
    if (value == showing_) return; // a second hide must not slide the panel again
    showing_ = value;
    // The back key closes through this same method, which also removes the entry.
    if (value) back_.Install([this] { ToggleLocalRateUs(false); });
    else back_.Remove();
    SlidePopup(rateUsPopUp.get(), value);
}

void RateUsHandler::OnRateUsClicked() {
    // The popup gives up its back entry before the gate is asked for.
    ToggleLocalRateUs(false);
    if (PluginManager* app = PluginManager::Instance())
        app->ShowParentalGate([] {
            if (PluginManager* a = PluginManager::Instance()) a->OpenRateUsInStore();
            NativeRateUsHandler::SetAlreadyRated();
        });
}

void RateUsHandler::OnFeedbackClicked() {
    ToggleLocalRateUs(false);
    if (PluginManager* app = PluginManager::Instance()) app->ShowParentalGate([] { EmailHandler::SendEmail(""); });
}

} // namespace KidsAppPlugin
