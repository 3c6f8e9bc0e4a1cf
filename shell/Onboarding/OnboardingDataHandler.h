#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "shell/Onboarding/OnboardingPageData.h"

// The answers of one question page.
class OnboardingDataHandler : public engine::Component {
public:
    std::vector<OnboardingPageData> _onboardingPageDataList;

    // Every answer, chosen or not, in order; the processing page reports the chosen ones.
    void SaveData();
    // The value of the first chosen answer, or "" when none is chosen.
    std::string GetSelectedIcon() const;
};
