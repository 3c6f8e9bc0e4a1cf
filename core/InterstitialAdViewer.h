#pragma once
#include <memory>
#include <optional>

#include "core/AdLoadState.h"
#include "engine/routine/Routine.h"
#include "engine/services/AdNetwork.h"
#include "utils/GameUtils/SingletonBehaviour.h"

// The full-screen ads of the ad-network route: keeps one loaded ahead, shows it once the minimum
// interval since the last one (or since this viewer was created) has passed, loads the next 5
// seconds after a close, and retries failures on a growing schedule that stops after the twentieth.
// A load whose answer never comes counts as a failure after `loadTimeoutSeconds`.
class InterstitialAdViewer : public NUX::GameUtils::SingletonBehaviour<InterstitialAdViewer> {
public:
    static constexpr int maxAdFailedRetryCount = kMaxAdFailedRetryCount;

    float LastInterstitialShownTime = 0;
    float adFailedRetryDelay = 10;
    float loadTimeoutSeconds = 30;

    AdLoadState adLoadState() const { return adLoadState_; }
    int adFailedRetryCounter() const { return adFailedRetryCounter_; }
    const std::shared_ptr<engine::InterstitialAd>& interstitialAd() const { return interstitialAd_; }

    void StartLoadingAd();
    // Loads after 2 seconds, unless loading or without network.
    void LoadInterstitialAd();
    // Loads after `delay`, unless loading, loaded, or the delay is negative.
    void LoadInterstitialAd(float delay);
    void ShowInterstitialAd();
    float GetDelayForReloadingAfterFail();

    void Awake() override;

private:
    engine::Routine _LoadInterstitialAd(float delay);
    void BeginLoad(float delay);
    void OnLoaded(int attempt, std::shared_ptr<engine::InterstitialAd> ad, std::optional<engine::AdError> error);
    void Fail(const std::string& line);
    void RegisterEventHandlers(engine::InterstitialAd& ad);
    void RegisterReloadHandler(engine::InterstitialAd& ad);

    std::shared_ptr<engine::InterstitialAd> interstitialAd_;
    AdLoadState adLoadState_ = AdLoadState::None;
    int adFailedRetryCounter_ = 0;
    int attempt_ = 0;
    engine::Coroutine loadRoutine_;
    engine::Coroutine waitForInit_;
};
