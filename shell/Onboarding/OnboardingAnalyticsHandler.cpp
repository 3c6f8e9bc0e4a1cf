/*
 * Runs the processing page: enabling it starts a routine that reports the chosen answers, waits,
 * stores the done flag and loads the next screen, while Update turns the image.
 */
#include "shell/Onboarding/OnboardingAnalyticsHandler.h"

#include "core/AnalyticsHandler.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "shell/Onboarding/OnboardingHandler.h"
#include "shell/Onboarding/OnboardingScreenHandler.h"

OnboardingScreenHandler* OnboardingAnalyticsHandler::ScreenHandler() {
    // Looked up on first use, so it doesn't matter whether Start or the routine asks first.
    if (!_onboardingScreenHandler) _onboardingScreenHandler = GetComponent<OnboardingScreenHandler>();
    return _onboardingScreenHandler.get();
}

void OnboardingAnalyticsHandler::Start() { ScreenHandler(); }

void OnboardingAnalyticsHandler::OnEnable() { StartCoroutine(ReportAndContinue()); }

engine::Routine OnboardingAnalyticsHandler::ReportAndContinue() {
    if (auto* onboarding = OnboardingHandler::Instance()) {
        for (const auto& data : onboarding->pageData())
            if (data.chosen()) AnalyticsHandler::FireOnboardingQuestionnaireEvent(data.analyticsParameterQuestion, data.analyticsParameterValue);
    } else {
        engine::Log::Warning("OnboardingAnalyticsHandler: no onboarding answers to report");
    }
    co_await engine::WaitForSeconds(kProcessingSeconds);
    // Stored before the next screen loads, so quitting on the closing page doesn't bring the
    // onboarding back.
    OnboardingHandler::SetOnboardingDone();
    if (auto* screen = ScreenHandler()) screen->LoadNextScreen();
}

void OnboardingAnalyticsHandler::Update() {
    auto* image = _processingImage.get();
    if (!image) return;
    // Scaled by frame time, so the speed is the same at any frame rate: -500 degrees per second
    // for 2 seconds is nearly three clockwise turns.
    _processingImageRotation += kSpinDegreesPerSecond * engine::Time::deltaTime();
    image->SetLocalEulerAngles({0, 0, _processingImageRotation});
}
