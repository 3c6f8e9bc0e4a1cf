#pragma once
#include <string>
#include <vector>

#include "core/AdLoadState.h"
#include "engine/routine/Routine.h"
#include "utils/GameUtils/SingletonBehaviour.h"

// The interstitials of the mediation route: starts the mediation SDK with the app's key, keeps an
// interstitial loading, shows one when the minimum interval has passed, loads the next as soon as one
// closes, and retries failed loads on the interstitial schedule. Banner and rewarded calls are offered
// but unused by the app.
class MediationAdViewer : public NUX::GameUtils::SingletonBehaviour<MediationAdViewer> {
public:
    float LastInterstitialShownTime = 0;
    // The app's key with the mediation service; empty: the "ads.mediationAppKey" setting.
    std::string appKey;
    std::string bannerPlacement = "Tinyvale_Banner";
    AdLoadState interstitialAdLoadState = AdLoadState::None;
    AdLoadState rewardAdLoadState = AdLoadState::None;
    AdLoadState bannerLoadState = AdLoadState::None;
    int failedLoadsInARow() const { return failedLoadsInARow_; }

    void InitializeMediation();
    void LoadInterstitialAd();
    bool isInterstitialReady_mediation();
    void showinterstitial_Mediation();

    void loadbannerAd_Mediation();
    void showbanner_Mediation();
    void hidebanner_Mediation();
    void destroybanner_Mediation();

    bool isRewardAdReady_Mediation();
    void LoadRewardAd(float delaytime);
    bool showRewardAd_Mediation();

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine RetryLoad(float delay);
    engine::Routine LoadRewardAdRoutine(float delaytime);
    void Subscribe();
    void Unsubscribe();

    std::vector<std::function<void()>> unsubscribe_;
    engine::Coroutine retry_;
    int failedLoadsInARow_ = 0;
};
