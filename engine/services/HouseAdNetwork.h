#pragma once
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "engine/services/AdNetwork.h"

namespace engine {

// The working ad network: house ads from local creatives, drawn by the UI from the state below.
// Fills, failures, delays and paid values follow HouseAdScript (settings, or queued per unit id),
// so tests and demos can drive every path. Main thread only.
class HouseAdNetwork : public AdNetworkService {
public:
    struct ConsentScript {
        std::optional<AdError> updateError;
        bool formRequired = false;          // from "ads.house.consentFormRequired"
        std::optional<AdError> formError;   // the form's dismissal reports this
        bool privacyOptionsRequired = true; // from "ads.house.privacyOptionsRequired"
        std::optional<AdError> privacyFormError;
    };
    // An ad or form on screen, for the UI to draw.
    struct VisibleAd {
        int id = 0;
        std::string unitId;
        AdSize size;
        AdPosition position = AdPosition::Top;
        std::string creative;
        bool fullScreen = false;
        float heightPixels = 0, widthPixels = 0;
    };

    HouseAdNetwork();
    ~HouseAdNetwork() override;

    // Scripts.
    void SetDefaultScript(HouseAdScript script);
    // The next load for `unitId` (empty: any unit) goes this way; queued scripts are used in order.
    void QueueLoad(HouseAdScript script, const std::string& unitId = "");
    void SetConsentScript(ConsentScript script);
    void SetAdapters(InitializationStatus adapters);
    void SetInitializeDelay(float seconds);
    // Full-screen ads and forms close by themselves after this long (0: only the UI closes them).
    void SetAutoCloseSeconds(float seconds);
    void SetPixelsPerPoint(float scale);

    // State for the UI and tests.
    std::vector<VisibleAd> VisibleAds() const;
    // The same into `out`, whose entries (and their strings) are written over: a frame's call allocates nothing.
    void VisibleAds(std::vector<VisibleAd>& out) const;
    bool IsInitialized() const { return initialized_; }
    int InitializeCalls() const { return initializeCalls_; }
    int LoadRequests() const;
    bool ConsentFormShowing() const { return static_cast<bool>(consentFormDone_); }
    bool PrivacyFormShowing() const { return static_cast<bool>(privacyFormDone_); }
    bool AdInspectorOpen() const { return inspectorOpen_; }
    bool RaisesEventsOnMainThread() const { return mainThreadEvents_; }
    // The UI's answers.
    void DismissConsentForm(bool consentGiven = true);
    void DismissPrivacyForm();
    void CloseFullScreenAd();
    void CloseAdInspector();
    void ClickAd(int id);

    // AdNetworkService.
    void SetRaiseAdEventsOnMainThread(bool onMainThread) override { mainThreadEvents_ = onMainThread; }
    void SetRequestConfiguration(const RequestConfiguration& configuration) override { config_ = configuration; }
    RequestConfiguration GetRequestConfiguration() const override { return config_; }
    void Initialize(std::function<void(const InitializationStatus&)> onComplete) override;
    void OpenAdInspector(AdErrorCallback onClosed) override;
    std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size, AdPosition position) override;
    void LoadInterstitial(const std::string& unitId,
                          std::function<void(std::shared_ptr<InterstitialAd>, std::optional<AdError>)> onLoaded) override;
    void UpdateConsentInfo(const ConsentRequestParameters& parameters, AdErrorCallback onUpdated) override;
    void LoadAndShowConsentFormIfRequired(AdErrorCallback onDismissed) override;
    bool CanRequestAds() const override;
    ConsentStatus GetConsentStatus() const override { return consentStatus_; }
    PrivacyOptionsRequirementStatus GetPrivacyOptionsRequirementStatus() const override;
    void ShowPrivacyOptionsForm(AdErrorCallback onDismissed) override;

private:
    class Banner;
    class Interstitial;
    struct Shared;

    void Later(float seconds, std::function<void()> work);

    std::shared_ptr<char> life_ = std::make_shared<char>();
    std::shared_ptr<Shared> shared_;
    RequestConfiguration config_;
    ConsentScript consent_;
    ConsentStatus consentStatus_ = ConsentStatus::Unknown;
    bool consentUpdated_ = false;
    InitializationStatus adapters_;
    float initDelay_ = 0;
    bool initialized_ = false, mainThreadEvents_ = false, inspectorOpen_ = false;
    int initializeCalls_ = 0;
    AdErrorCallback consentFormDone_, privacyFormDone_, inspectorDone_;
};

} // namespace engine
