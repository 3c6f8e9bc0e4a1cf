#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/services/AdTypes.h"

namespace engine {

// One banner or medium-rectangle view. Its events are raised on the main thread.
class BannerView {
public:
    virtual ~BannerView() = default;
    // Sends a fresh, empty ad request; the answer is OnBannerAdLoaded or OnBannerAdLoadFailed.
    virtual void LoadAd() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
    virtual float GetHeightInPixels() const = 0;
    virtual float GetWidthInPixels() const = 0;
    virtual ResponseInfo GetResponseInfo() const = 0;
    virtual const std::string& UnitId() const = 0;

    Event<> OnBannerAdLoaded;
    Event<const AdError&> OnBannerAdLoadFailed;
    Event<const AdValue&> OnAdPaid;
    Event<> OnAdImpressionRecorded;
    Event<> OnAdClicked;
    Event<> OnAdFullScreenContentOpened;
    Event<> OnAdFullScreenContentClosed;
};

// A loaded full-screen ad; shows once. Its events are raised on the main thread.
class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    virtual bool CanShowAd() const = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
    virtual ResponseInfo GetResponseInfo() const = 0;

    Event<const AdValue&> OnAdPaid;
    Event<> OnAdImpressionRecorded;
    Event<> OnAdClicked;
    Event<> OnAdFullScreenContentOpened;
    Event<> OnAdFullScreenContentClosed;
    Event<const AdError&> OnAdFullScreenContentFailed;
};

using AdErrorCallback = std::function<void(std::optional<AdError>)>;

// The ad network with its consent part. Every callback arrives on the main thread, on a later frame.
class AdNetworkService {
public:
    virtual ~AdNetworkService() = default;

    virtual void SetRaiseAdEventsOnMainThread(bool onMainThread) = 0;
    virtual void SetRequestConfiguration(const RequestConfiguration& configuration) = 0;
    virtual RequestConfiguration GetRequestConfiguration() const = 0;
    // Calls back once initialisation is complete, with each adapter's state.
    virtual void Initialize(std::function<void(const InitializationStatus&)> onComplete) = 0;
    virtual void OpenAdInspector(AdErrorCallback onClosed) = 0;

    virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size, AdPosition position) = 0;
    // Calls back once with the ad, or with the error and no ad.
    virtual void LoadInterstitial(const std::string& unitId,
                                  std::function<void(std::shared_ptr<InterstitialAd>, std::optional<AdError>)> onLoaded) = 0;

    // Consent.
    virtual void UpdateConsentInfo(const ConsentRequestParameters& parameters, AdErrorCallback onUpdated) = 0;
    // Shows the consent form when one is required; calls back when it is dismissed (at once otherwise).
    virtual void LoadAndShowConsentFormIfRequired(AdErrorCallback onDismissed) = 0;
    virtual bool CanRequestAds() const = 0;
    virtual ConsentStatus GetConsentStatus() const = 0;
    virtual PrivacyOptionsRequirementStatus GetPrivacyOptionsRequirementStatus() const = 0;
    virtual void ShowPrivacyOptionsForm(AdErrorCallback onDismissed) = 0;

    // The app-wide network: a HouseAdNetwork unless Set chose another.
    static AdNetworkService& Get();
    static void Set(std::shared_ptr<AdNetworkService> network);
};

} // namespace engine
