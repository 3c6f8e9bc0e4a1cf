#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {
class Transform;
}
class OnboardingScreenHandler;

// The processing page: reports the chosen answers, spins its image for two seconds, marks the
// onboarding done and moves on.
class OnboardingAnalyticsHandler : public engine::Component {
public:
    static constexpr float kSpinDegreesPerSecond = -500; // clockwise
    static constexpr float kProcessingSeconds = 2;

    engine::Ref<engine::Transform> _processingImage;

    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    engine::Routine ReportAndContinue();
    OnboardingScreenHandler* ScreenHandler();

    engine::Ref<OnboardingScreenHandler> _onboardingScreenHandler;
    float _processingImageRotation = 0;
};
