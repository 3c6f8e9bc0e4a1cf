#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/services/AdTypes.h"

namespace engine {

struct MediationAdInfo {
    std::string adUnit;
    std::string adNetwork;
    std::string instanceName;
    std::string ToString() const;
};

struct MediationError {
    int code = 0;
    std::string description;
    std::string ToString() const;
};

struct ImpressionData {
    std::string text;    // short form
    std::string allData; // every field
};

// The ad-mediation SDK. Events are raised on the main thread, on a later frame than the call.
class AdMediationService {
public:
    virtual ~AdMediationService() = default;

    virtual void ValidateIntegration() = 0;
    // Starts the SDK; OnInitializationCompleted (and `onComplete`) follow once it is ready.
    virtual void Init(const std::string& appKey, std::function<void()> onComplete = {}) = 0;
    virtual bool IsInitialized() const = 0;

    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial(const std::string& placement = "") = 0;

    virtual void LoadBanner(AdSize size, AdPosition position, const std::string& placement) = 0;
    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;

    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void LoadRewardedVideo() = 0;
    virtual void ShowRewardedVideo(const std::string& placement = "") = 0;

    Event<> OnInitializationCompleted;
    Event<const ImpressionData&> OnImpressionDataReady;
    Event<const MediationAdInfo&> OnInterstitialReady;
    Event<const MediationError&> OnInterstitialLoadFailed;
    Event<const MediationAdInfo&> OnInterstitialOpened;
    Event<const MediationAdInfo&> OnInterstitialClosed;
    Event<const MediationError&, const MediationAdInfo&> OnInterstitialShowFailed;
    Event<const MediationAdInfo&> OnBannerLoaded;
    Event<const MediationError&> OnBannerLoadFailed;
    Event<const MediationAdInfo&> OnRewardedAvailable;
    Event<> OnRewardedUnavailable;
    Event<const MediationAdInfo&> OnRewardedOpened;
    Event<const MediationAdInfo&> OnRewardedClosed;
    Event<const std::string&, const MediationAdInfo&> OnRewarded; // placement, ad

    // The app-wide SDK: a HouseAdMediation unless Set chose another.
    static AdMediationService& Get();
    static void Set(std::shared_ptr<AdMediationService> service);
};

} // namespace engine
