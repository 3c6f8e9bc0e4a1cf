/*
 * Takes a full-screen ad through load, show and reload, with adLoadState_ deciding which step may
 * start. Both LoadInterstitialAd overloads lead to BeginLoad, whose routine waits, drops the old
 * ad and requests a new one. The answer goes to OnLoaded, which keeps the ad or calls Fail to
 * schedule a retry. Showing leaves the state alone; the ad's closed and failed events change it
 * and start the next load.
 */
#include "core/InterstitialAdViewer.h"

#include "core/AdImpressionReport.h"
#include "core/AdsHandler.h"
#include "core/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "utils/Extensions/BehaviourExtensions.h"

using KidsAppPlugin::Scripts::AdsHandler;
namespace DevLog = KidsAppPlugin::Modules::Misc;

namespace {
float Interval() { return AdsHandler::Instance() ? AdsHandler::Instance()->TimeBetweenInterstitialAdInSecs : 90.f; }
} // namespace

void InterstitialAdViewer::Awake() {
    if (auto* other = Instance(); other && other != this) {
        // A second viewer would load and show alongside the first; it goes, the first stays.
        engine::Destroy(this);
        return;
    }
    SingletonBehaviour::Awake();
    // With an interval of 90, a viewer created at 10 s shows nothing before 100 s.
    LastInterstitialShownTime = engine::Time::time();
}

void InterstitialAdViewer::StartLoadingAd() {
    // Repeated calls during the wait are ignored, so one load follows initialization.
    if (waitForInit_.IsRunning()) return;
    waitForInit_ = Library::Extensions::BehaviourExtensions::WaitUntilAndInvoke(
        this, [] { return AdsHandler::Instance() && AdsHandler::Instance()->IsInitialized(); },
        [this] { LoadInterstitialAd(); });
}

void InterstitialAdViewer::LoadInterstitialAd() {
    // Loaded does not stop this overload: the held ad is then replaced once the wait is over.
    if (adLoadState_ == AdLoadState::Loading || !AdsHandler::IsNetworkReachable()) return;
    BeginLoad(2);
}

void InterstitialAdViewer::LoadInterstitialAd(float delay) {
    // A negative delay ends the automatic retries. The state stays Failed, from which
    // ShowInterstitialAd can still start a load through the other overload.
    if (adLoadState_ == AdLoadState::Loading || adLoadState_ == AdLoadState::Loaded || delay < 0) return;
    BeginLoad(delay);
}

void InterstitialAdViewer::BeginLoad(float delay) {
    DevLog::Log::Print("Loading the interstitial ad.");
    // Set before the delay starts, so further load calls are refused during the wait as well as
    // during the request.
    adLoadState_ = AdLoadState::Loading;
    // After a quick answer the previous routine may still be sitting in its timeout wait.
    if (loadRoutine_.IsRunning()) StopCoroutine(loadRoutine_);
    loadRoutine_ = StartCoroutine(_LoadInterstitialAd(delay));
}

engine::Routine InterstitialAdViewer::_LoadInterstitialAd(float delay) {
    co_await engine::WaitForSeconds(delay);
    if (interstitialAd_) {
        interstitialAd_->Destroy();
        interstitialAd_.reset();
    }
    int attempt = ++attempt_;
    // The answer may come after the viewer is destroyed, so the callback holds a Ref and destroys
    // an ad that no longer has a taker.
    engine::Ref<InterstitialAdViewer> self(this);
    std::string unit = AdsHandler::Instance() ? AdsHandler::Instance()->InterstitialADUnitId() : std::string();
    engine::AdNetworkService::Get().LoadInterstitial(
        unit, [self, attempt](std::shared_ptr<engine::InterstitialAd> ad, std::optional<engine::AdError> error) {
            if (auto* viewer = self.get()) viewer->OnLoaded(attempt, std::move(ad), std::move(error));
            else if (ad) ad->Destroy();
        });
    // An answer that never comes must not leave the viewer loading for the rest of the run.
    co_await engine::WaitForSeconds(loadTimeoutSeconds);
    // If request 3 is still unanswered here, the count moves to 4 and OnLoaded turns away a late
    // answer carrying 3.
    if (attempt == attempt_ && adLoadState_ == AdLoadState::Loading) {
        ++attempt_;           // a late answer to this request is dropped
        loadRoutine_ = {};    // this routine ends here; the retry starts its own
        // Fail can reach BeginLoad, which would stop the very routine it is called from if
        // loadRoutine_ still held it.
        Fail("Interstitial ad load timed out after " + SecondsText(loadTimeoutSeconds) + " secs");
    }
}

// Order matters: the state must leave Loading or the retry would be refused, and the counter must
// rise before the delay is computed from it.
void InterstitialAdViewer::Fail(const std::string& line) {
    adLoadState_ = AdLoadState::Failed;
    ++adFailedRetryCounter_;
    DevLog::Log::PrintError(line);
    LoadInterstitialAd(GetDelayForReloadingAfterFail());
}

void InterstitialAdViewer::OnLoaded(int attempt, std::shared_ptr<engine::InterstitialAd> ad, std::optional<engine::AdError> error) {
    if (attempt != attempt_ || adLoadState_ != AdLoadState::Loading) {
        if (ad) ad->Destroy();
        return;
    }
    if (!ad || error) {
        Fail("Interstitial ad failed to load an ad with error : " + (error ? error->ToString() : std::string("no ad")));
        return;
    }
    adLoadState_ = AdLoadState::Loaded;
    adFailedRetryCounter_ = 0;
    DevLog::Log::Print("Interstitial ad loaded with response : " + ad->GetResponseInfo().ToString());
    // Stored before the handlers are registered, because RegisterEventHandlers takes its weak
    // reference from this member, not from its argument.
    interstitialAd_ = std::move(ad);
    RegisterEventHandlers(*interstitialAd_);
    RegisterReloadHandler(*interstitialAd_);
}

// The delay comes from AdRetryDelay alone; the branches choose only what is logged.
float InterstitialAdViewer::GetDelayForReloadingAfterFail() {
    float delay = AdRetryDelay(adFailedRetryCounter_, adFailedRetryDelay);
    if (adFailedRetryCounter_ > kLastRetriedFailure) {
        DevLog::Log::Print("Ad has failed " + std::to_string(adFailedRetryCounter_) +
                           " times. Ad Failed Retry Delay is set to -999f so that it will never be called again");
    } else if (adFailedRetryCounter_ > maxAdFailedRetryCount) {
        DevLog::Log::Print("Ad Failed Retry Delay is increased to " + SecondsText(delay) + " secs as ad has failed consequently " +
                           std::to_string(adFailedRetryCounter_) + " times");
    }
    return delay;
}

void InterstitialAdViewer::ShowInterstitialAd() {
    DevLog::Log::Print("Inside ShowInterstitialAd");
    switch (adLoadState_) {
    case AdLoadState::None:
    case AdLoadState::Failed:
        DevLog::Log::PrintWarning("Interstitial ad is not loaded yet. Loading Now!!");
        // This call only starts a load; nothing is shown when it finishes, so the caller has to
        // ask again.
        LoadInterstitialAd();
        return;
    case AdLoadState::Loading: DevLog::Log::PrintWarning("Interstitial ad is not ready yet."); return;
    case AdLoadState::Loaded: break;
    }
    // Last shown at 100 s with an interval of 90: a call at 150 s is refused, one at 190 s passes.
    float elapsed = engine::Time::time() - LastInterstitialShownTime;
    float interval = Interval();
    if (elapsed < interval) {
        DevLog::Log::PrintWarning("Interstitial Ad is NOT shown as time passed since last ad is only " + SecondsText(elapsed) +
                                  " secs < " + SecondsText(interval) + " secs");
        return;
    }
    if (!interstitialAd_ || !interstitialAd_->CanShowAd()) {
        DevLog::Log::PrintWarning("Interstitial ad is not ready yet.");
        return;
    }
    DevLog::Log::Print("Showing interstitial ad.");
    // Stamped at the Show call, so the interval counts from there and not from the close.
    LastInterstitialShownTime = engine::Time::time();
    interstitialAd_->Show();
}

void InterstitialAdViewer::RegisterEventHandlers(engine::InterstitialAd& ad) {
    // The handler is stored in the ad's own event; a shared pointer there would make the ad keep
    // itself alive.
    std::weak_ptr<engine::InterstitialAd> weak = interstitialAd_;
    ad.OnAdPaid.Add(this, [weak](const engine::AdValue& value) {
        auto a = weak.lock();
        if (!a) return;
        auto sent = KidsAppPlugin::Scripts::ReportAdImpression(
            {"Interstitial ad paid ", "banner per imprestion value", "Interstitial", true}, value, a->GetResponseInfo());
        DevLog::Log::Print("here only for ad impression");
        DevLog::Log::Print("banner ads logs here " + KidsAppPlugin::Scripts::ParametersText(sent));
    });
    ad.OnAdImpressionRecorded.Add(this, [] { DevLog::Log::Print("Interstitial ad recorded an impression."); });
    ad.OnAdClicked.Add(this, [] { DevLog::Log::Print("Interstitial ad was clicked."); });
    ad.OnAdFullScreenContentOpened.Add(this, [] { DevLog::Log::Print("Interstitial ad full screen content opened."); });
    ad.OnAdFullScreenContentClosed.Add(this, [] { DevLog::Log::Print("Interstitial ad full screen content closed."); });
    ad.OnAdFullScreenContentFailed.Add(this, [](const engine::AdError& error) {
        DevLog::Log::PrintError("Interstitial ad failed to open full screen content with error : " + error.ToString());
    });
}

void InterstitialAdViewer::RegisterReloadHandler(engine::InterstitialAd& ad) {
    engine::InterstitialAd* held = &ad;
    ad.OnAdFullScreenContentClosed.Add(this, [this, held] {
        // The pointer is only compared, so an event from an ad already replaced changes nothing.
        if (held != interstitialAd_.get()) return;
        // Leaving Loaded is what lets the delayed load below go ahead.
        adLoadState_ = AdLoadState::None;
        DevLog::Log::Print("Interstitial Ad full screen content closed.");
        LoadInterstitialAd(5);
    });
    ad.OnAdFullScreenContentFailed.Add(this, [this, held](const engine::AdError& error) {
        if (held != interstitialAd_.get()) return;
        adLoadState_ = AdLoadState::Failed;
        ++adFailedRetryCounter_;
        DevLog::Log::PrintError("Interstitial ad failed to open full screen content with error : " + error.ToString());
        LoadInterstitialAd(GetDelayForReloadingAfterFail());
    });
}
