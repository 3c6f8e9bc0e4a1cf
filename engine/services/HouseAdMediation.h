#pragma once
#include <deque>
#include <memory>
#include <optional>

#include "engine/services/AdMediation.h"

namespace engine {

// The working mediation SDK over house ads: loads follow HouseAdScript (settings or queued),
// shown ads are exposed for the UI to draw. Main thread only.
class HouseAdMediation : public AdMediationService {
public:
    enum class Format { Interstitial, Banner, Rewarded };
    struct Shown {
        Format format = Format::Interstitial;
        std::string creative;
        std::string placement;
        AdSize size;
        AdPosition position = AdPosition::Top;
    };

    HouseAdMediation();
    ~HouseAdMediation() override;

    void SetDefaultScript(HouseAdScript script) { defaultScript_ = std::move(script); }
    void QueueLoad(Format format, HouseAdScript script);
    void SetInitializeDelay(float seconds) { initDelay_ = seconds; }
    // Shown full-screen ads close by themselves after this long (0: only the UI closes them).
    void SetAutoCloseSeconds(float seconds) { autoClose_ = seconds; }

    // State for the UI and tests.
    std::vector<Shown> OnScreen() const;
    // The same into `out`, whose entries (and their strings) are written over: a frame's call allocates nothing.
    void OnScreen(std::vector<Shown>& out) const;
    bool Validated() const { return validated_; }
    int LoadRequests(Format format) const;
    // The UI closes a full-screen ad; a rewarded one that ran to its end pays its reward.
    void CloseFullScreenAd(bool rewardEarned = true);

    void ValidateIntegration() override;
    void Init(const std::string& appKey, std::function<void()> onComplete = {}) override;
    bool IsInitialized() const override { return initialized_; }
    void LoadInterstitial() override;
    bool IsInterstitialReady() const override { return interstitial_.ready; }
    void ShowInterstitial(const std::string& placement = "") override;
    void LoadBanner(AdSize size, AdPosition position, const std::string& placement) override;
    void DisplayBanner() override;
    void HideBanner() override;
    void DestroyBanner() override;
    bool IsRewardedVideoAvailable() const override { return rewarded_.ready; }
    void LoadRewardedVideo() override;
    void ShowRewardedVideo(const std::string& placement = "") override;

private:
    struct Slot {
        bool loading = false, ready = false, showing = false;
        int generation = 0, requests = 0;
        HouseAdScript script;
        MediationAdInfo info;
        std::string creative, placement;
    };
    HouseAdScript Take(Format format);
    void Load(Format format, Slot& slot, std::function<void(Slot&)> onFill, std::function<void(const MediationError&)> onFail);
    void ShowFullScreen(Format format, Slot& slot, const std::string& placement);
    void Later(float seconds, std::function<void()> work);
    Slot& SlotOf(Format format);

    std::shared_ptr<char> life_ = std::make_shared<char>();
    HouseAdScript defaultScript_;
    std::deque<HouseAdScript> queued_[3];
    CreativeRotation creatives_;
    float initDelay_ = 0, autoClose_ = 5;
    bool validated_ = false, initialized_ = false;
    Slot interstitial_, banner_, rewarded_;
    bool bannerVisible_ = false;
    AdSize bannerSize_;
    AdPosition bannerPosition_ = AdPosition::Top;
    std::optional<Format> fullScreen_;
};

} // namespace engine
