#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "shell/Onboarding/OnboardingPageData.h"
#include "utils/GameUtils/SingletonBehaviour.h"

// The first-run onboarding as a whole: shown until a run gets through its processing page, then
// closed at once on every later run. Collects the question pages' answers for that page.
class OnboardingHandler : public NUX::GameUtils::SingletonBehaviour<OnboardingHandler> {
public:
    static constexpr const char* ONBOARDING_SHOWN = "Onboarding_shown";
    // Raised when the onboarding closes (the splash continues from here).
    static inline engine::Event<> OnScreenClosed;

    static bool IsOnboardingDone();
    static void SetOnboardingDone();

    void AddOnboardingPageData(const OnboardingPageData& data) { _onboardingPageDataList.push_back(data); }
    const std::vector<OnboardingPageData>& pageData() const { return _onboardingPageDataList; }
    void CloseScreen();

    void OnEnable() override;

private:
    std::vector<OnboardingPageData> _onboardingPageDataList;
};
