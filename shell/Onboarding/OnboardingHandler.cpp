/*
 * Keeps the done flag in the settings and closes the onboarding on enable if it is already set.
 */
#include "shell/Onboarding/OnboardingHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

bool OnboardingHandler::IsOnboardingDone() { return engine::Settings::GetInt(ONBOARDING_SHOWN, 0) == 1; }

void OnboardingHandler::SetOnboardingDone() {
    engine::Log::Info("Onboarding done");
    engine::Settings::SetInt(ONBOARDING_SHOWN, 1);
    engine::Settings::Save();
}

void OnboardingHandler::CloseScreen() {
    // Raised before the object is deactivated, and on the skipped path from OnEnable too.
    if (OnScreenClosed.Count() > 0) OnScreenClosed.Invoke();
    gameObject()->SetActive(false);
}

void OnboardingHandler::OnEnable() {
    if (IsOnboardingDone()) CloseScreen();
}
