#pragma once
#include <optional>
#include <string>

#include "core/BannerAdData.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/services/AdTypes.h"

class InterstitialAdViewer;
class MediationAdViewer;

namespace KidsAppPlugin::Scripts {

class BannerAdViewer;
class MrecBannerAdViewer;

// The one door through which the app shows ads. On an app-wide object of the first scene: once the
// network has been reachable, the remote configuration is ready and the splash has stored the device
// information, it takes the interstitial interval and picks the ad route once: the ad network
// (consent, then banner, interstitial and medium-rectangle viewers) or the mediation viewer.
// Show and hide calls are ignored until then.
class AdsHandler : public engine::Component {
public:
    static AdsHandler* Instance();

    // Template data.
    bool MediationAds = false;
    bool isChildDirected = true;
    bool hasBannerAds = true;
    bool hasInterstitialAds = true;
    bool hasMrecBannerAds = true;
    BannerAdData defaultBannerData;
    std::string _interstitialADUnitId; // empty: the "ads.interstitialUnitId" setting
    std::string _mrecbannerADUnitId;   // empty: the "ads.mrecUnitId" setting
    float TimeBetweenInterstitialAdInSecs = 90;

    bool IsInitialized() const { return isInitialized_; }
    // The network has been reachable at some moment since start-up: layouts leave room for the banner.
    bool IsNetworkFound() const { return isNetworkFound_; }
    bool adsStarted() const { return _adsStarted; }
    // Decided once, at the route decision.
    bool mediationRoute() const { return mediationRoute_; }

    const std::string& InterstitialADUnitId() const { return _interstitialADUnitId; }
    const std::string& MrecBannerADUnitId() const { return _mrecbannerADUnitId; }
    bool IsBannerAdShowing() const;
    bool IsMrecBannerAdShowing() const;

    void ShowBannerAd();
    void HideBannerAd();
    void LoadBannerAd();
    void ShowInterstitialAd();
    void ShowMrecBannerAd();
    void HideMrecBannerAd();
    void DestoryandloadMrecBanner();
    float GetGameBannerAdHeight() const;
    float GetGameBannerAdHeightInWorldUnits() const;
    // Platform reachability; "No Internet Connection" is written once per stretch without network.
    static bool IsNetworkReachable();
    void OpenInspector();

    BannerAdViewer* bannerAdViewer() const { return _bannerAdViewer.get(); }
    MrecBannerAdViewer* mrecBannerAdViewer() const { return _mrecbannerAdViewer.get(); }
    InterstitialAdViewer* interstitialAdViewer() const { return _interstitialAdViewer.get(); }
    MediationAdViewer* mediationAdViewer() const { return _mediationAdViewer.get(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focus) override;

    void ConsentStart();

private:
    engine::Routine WaitAndLoadAds();
    void OnConsentInfoUpdated(std::optional<engine::AdError> error);
    void OnConsentFormDismissed(std::optional<engine::AdError> error);
    void InitializeAdNetwork();
    void StartAdNetworkRoute();
    bool AdNetworkRouteReady() const { return _adsStarted && !mediationRoute_; }

    engine::Ref<BannerAdViewer> _bannerAdViewer;
    engine::Ref<InterstitialAdViewer> _interstitialAdViewer;
    engine::Ref<MrecBannerAdViewer> _mrecbannerAdViewer;
    engine::Ref<MediationAdViewer> _mediationAdViewer;
    bool _adsStarted = false;
    bool mediationRoute_ = false;
    bool isInitialized_ = false;
    bool isNetworkFound_ = false;
    bool initializeRequested_ = false;
};

} // namespace KidsAppPlugin::Scripts
