#include "core/MediationAdViewer.h"

#include "core/AdsHandler.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/AppConfig.h"
#include "engine/services/AdMediation.h"

using KidsAppPlugin::Scripts::AdsHandler;

namespace {
engine::AdMediationService& Sdk() { return engine::AdMediationService::Get(); }

// Adds a listener and remembers how to take it off again.
template <class E, class F>
void Listen(std::vector<std::function<void()>>& offs, E& event, const engine::Object* owner, F fn) {
    int id = event.Add(owner, std::move(fn));
    offs.push_back([&event, id] { event.Remove(id); });
}
} // namespace

void MediationAdViewer::OnEnable() { Subscribe(); }
void MediationAdViewer::OnDisable() { Unsubscribe(); }

void MediationAdViewer::Unsubscribe() {
    for (auto& off : unsubscribe_) off();
    unsubscribe_.clear();
}

void MediationAdViewer::Subscribe() {
    Unsubscribe();
    auto& sdk = Sdk();
    auto& offs = unsubscribe_;
    Listen(offs, sdk.OnInitializationCompleted, this, [] { engine::Log::Info("Mediation: initialisation completed"); });
    Listen(offs, sdk.OnImpressionDataReady, this, [](const engine::ImpressionData& data) {
        engine::Log::Info("Mediation impression: " + data.text);
        engine::Log::Info("Mediation impression data: " + data.allData);
    });
    Listen(offs, sdk.OnInterstitialReady, this, [this](const engine::MediationAdInfo& info) {
        failedLoadsInARow_ = 0;
        engine::Log::Info("Mediation interstitial ready: " + info.ToString());
    });
    Listen(offs, sdk.OnInterstitialLoadFailed, this, [this](const engine::MediationError& error) {
        ++failedLoadsInARow_;
        float delay = AdRetryDelay(failedLoadsInARow_);
        engine::Log::Info("Mediation interstitial failed to load: " + error.ToString());
        interstitialAdLoadState = AdLoadState::Failed;
        if (delay < 0) {
            engine::Log::Info("Mediation interstitial failed " + std::to_string(failedLoadsInARow_) +
                              " times in a row; no more automatic retries");
            return;
        }
        if (retry_.IsRunning()) StopCoroutine(retry_);
        retry_ = StartCoroutine(RetryLoad(delay));
    });
    Listen(offs, sdk.OnInterstitialClosed, this, [this](const engine::MediationAdInfo& info) {
        engine::Log::Info("Mediation interstitial closed: " + info.ToString());
        engine::Log::Info(std::string("State before : ") + AdLoadStateName(interstitialAdLoadState));
        interstitialAdLoadState = AdLoadState::None;
        LoadInterstitialAd();
        engine::Log::Info(std::string("State after : ") + AdLoadStateName(interstitialAdLoadState));
    });
    Listen(offs, sdk.OnBannerLoaded, this, [this](const engine::MediationAdInfo&) {
        engine::Log::Info("Mediation banner loaded");
        bannerLoadState = AdLoadState::Loaded;
    });
    Listen(offs, sdk.OnBannerLoadFailed, this, [this](const engine::MediationError& error) {
        engine::Log::Info("Mediation banner failed to load: " + error.ToString());
        bannerLoadState = AdLoadState::Failed;
    });
    Listen(offs, sdk.OnRewardedAvailable, this,
           [](const engine::MediationAdInfo& info) { engine::Log::Info("Mediation rewarded available: " + info.ToString()); });
    Listen(offs, sdk.OnRewardedUnavailable, this, [] { engine::Log::Info("Mediation rewarded unavailable"); });
    Listen(offs, sdk.OnRewardedOpened, this,
           [](const engine::MediationAdInfo& info) { engine::Log::Info("Mediation rewarded opened: " + info.ToString()); });
    Listen(offs, sdk.OnRewarded, this, [](const std::string& placement, const engine::MediationAdInfo& info) {
        engine::Log::Info("Mediation rewarded at " + placement + ": " + info.ToString());
    });
    Listen(offs, sdk.OnRewardedClosed, this, [this](const engine::MediationAdInfo&) {
        engine::Log::Info("Mediation rewarded closed");
        rewardAdLoadState = AdLoadState::None;
    });
}

void MediationAdViewer::InitializeMediation() {
    engine::Log::Info("Mediation: validating the SDK integration");
    Sdk().ValidateIntegration();
    LastInterstitialShownTime = engine::Time::time();
    engine::Log::Info("Mediation: initialising the SDK");
    if (appKey.empty()) appKey = engine::AppConfig::GetString("ads.mediationAppKey");
    if (appKey.empty()) engine::Log::Warning("Mediation: no app key in the settings");
    Sdk().Init(appKey);
}

engine::Routine MediationAdViewer::RetryLoad(float delay) {
    co_await engine::WaitForSeconds(delay);
    retry_ = {};
    LoadInterstitialAd();
}

void MediationAdViewer::LoadInterstitialAd() {
    if (retry_.IsRunning()) StopCoroutine(retry_);
    retry_ = {};
    Sdk().LoadInterstitial();
    interstitialAdLoadState = AdLoadState::Loading;
    engine::Log::Info("Mediation: interstitial loading");
}

bool MediationAdViewer::isInterstitialReady_mediation() {
    if (Sdk().IsInterstitialReady()) interstitialAdLoadState = AdLoadState::Loaded;
    else LoadInterstitialAd();
    return Sdk().IsInterstitialReady();
}

void MediationAdViewer::showinterstitial_Mediation() {
    float elapsed = engine::Time::time() - LastInterstitialShownTime;
    float interval = AdsHandler::Instance() ? AdsHandler::Instance()->TimeBetweenInterstitialAdInSecs : 90.f;
    if (elapsed < interval) {
        engine::Log::Warning("Interstitial Ad is NOT shown as time passed since last ad is only " + SecondsText(elapsed) + " secs < " +
                             SecondsText(interval) + " secs");
        return;
    }
    if (!isInterstitialReady_mediation()) return;
    Sdk().ShowInterstitial();
    LastInterstitialShownTime = engine::Time::time();
    engine::Log::Info("Mediation: showing an interstitial");
}

void MediationAdViewer::loadbannerAd_Mediation() {
    engine::Log::Info("Mediation: loading a banner");
    Sdk().LoadBanner(engine::AdSize::Banner(), engine::AdPosition::Top, bannerPlacement);
}
void MediationAdViewer::showbanner_Mediation() {
    engine::Log::Info("Mediation: showing the banner");
    Sdk().DisplayBanner();
}
void MediationAdViewer::hidebanner_Mediation() {
    engine::Log::Info("Mediation: hiding the banner");
    Sdk().HideBanner();
}
void MediationAdViewer::destroybanner_Mediation() {
    engine::Log::Info("Mediation: destroying the banner");
    Sdk().DestroyBanner();
}

bool MediationAdViewer::isRewardAdReady_Mediation() {
    bool available = Sdk().IsRewardedVideoAvailable();
    engine::Log::Info(std::string("Mediation: rewarded available ") + (available ? "True" : "False"));
    if (available) rewardAdLoadState = AdLoadState::Loaded;
    else LoadRewardAd(5);
    return Sdk().IsRewardedVideoAvailable();
}

void MediationAdViewer::LoadRewardAd(float delaytime) { StartCoroutine(LoadRewardAdRoutine(delaytime)); }

engine::Routine MediationAdViewer::LoadRewardAdRoutine(float delaytime) {
    co_await engine::WaitForSeconds(delaytime);
    Sdk().LoadRewardedVideo();
    engine::Log::Info("Mediation: rewarded loading");
}

bool MediationAdViewer::showRewardAd_Mediation() {
    bool available = Sdk().IsRewardedVideoAvailable();
    if (available) {
        engine::Log::Info("Mediation: showing a rewarded ad");
        Sdk().ShowRewardedVideo();
    }
    return available;
}
