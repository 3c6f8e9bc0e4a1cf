#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class OnboardingDataHandler;

// Lets the icon question's answer pick an alternate app icon. This platform has no alternate
// icons, so both calls only say so in the log.
class OnboardingIconHandler : public engine::Component {
public:
    void ChangeIcon();
    void ChangeIconToDefault();

    void Start() override;

private:
    engine::Ref<OnboardingDataHandler> _onboardingDataHandler;
};
