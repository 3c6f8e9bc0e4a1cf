/*
 * Reads the selected icon answer and logs that it is not applied.
 */
#include "shell/Onboarding/OnboardingIconHandler.h"

#include "engine/core/Log.h"
#include "shell/Onboarding/OnboardingDataHandler.h"

void OnboardingIconHandler::Start() { _onboardingDataHandler = GetComponent<OnboardingDataHandler>(); }

void OnboardingIconHandler::ChangeIcon() {
    // Repeats Start's lookup in case this is called before Start has run.
    if (!_onboardingDataHandler) _onboardingDataHandler = GetComponent<OnboardingDataHandler>();
    // Without a data handler the name is empty, and the message is still logged.
    std::string icon = _onboardingDataHandler ? _onboardingDataHandler->GetSelectedIcon() : std::string();
    engine::Log::Info("Alternate app icons are not available on this platform; the icon '" + icon + "' is not applied");
}

void OnboardingIconHandler::ChangeIconToDefault() {
    engine::Log::Info("Alternate app icons are not available on this platform; the default icon stays");
}
