/*
 * Passes a page's answers to the onboarding and finds the first chosen one.
 */
#include "shell/Onboarding/OnboardingDataHandler.h"

#include "engine/core/Log.h"
#include "shell/Onboarding/OnboardingHandler.h"

void OnboardingDataHandler::SaveData() {
    auto* onboarding = OnboardingHandler::Instance();
    if (!onboarding) {
        engine::Log::Warning("OnboardingDataHandler: no onboarding to hand the answers to");
        return;
    }
    // Entries are appended, not replaced, so a second call would make the chosen answers be
    // reported twice.
    for (const auto& data : _onboardingPageDataList) onboarding->AddOnboardingPageData(data);
}

std::string OnboardingDataHandler::GetSelectedIcon() const {
    for (const auto& data : _onboardingPageDataList)
        if (data.chosen()) return data.analyticsParameterValue;
    return "";
}
