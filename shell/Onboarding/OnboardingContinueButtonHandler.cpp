/*
 * Starts the button disabled, then recomputes its state from all toggles whenever
 * VisibilityHandler is called, so switching the last one off disables it again.
 */
#include "shell/Onboarding/OnboardingContinueButtonHandler.h"

#include <algorithm>

void OnboardingContinueButtonHandler::Start() {
    btn = GetComponent<engine::ui::Button>();
    if (auto* b = btn.get()) b->SetInteractable(false);
}

void OnboardingContinueButtonHandler::VisibilityHandler() {
    auto* b = btn.get();
    if (!b) return;
    bool any = std::any_of(_toggles.begin(), _toggles.end(), [](const auto& t) { return t && t->isOn(); });
    b->SetInteractable(any);
}
