#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

// One answer of a question page: what analytics is told, and the toggle that chooses it.
struct OnboardingPageData {
    std::string analyticsParameterQuestion;
    std::string analyticsParameterValue;
    engine::Ref<engine::ui::Toggle> toggle;

    bool chosen() const { return toggle && toggle->isOn(); }
};
