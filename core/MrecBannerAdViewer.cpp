#include "core/MrecBannerAdViewer.h"

#include "core/AdImpressionReport.h"
#include "core/AdsHandler.h"
#include "core/Log.h"
#include "core/PluginManager.h"
#include "engine/core/Log.h"

namespace KidsAppPlugin::Scripts {

namespace DevLog = KidsAppPlugin::Modules::Misc;

void MrecBannerAdViewer::StartLoadingAd() {
    engine::Log::Info("sending Mrecbanner request ::::::::::::");
    if (auto* app = PluginManager::Instance()) {
        app->mrecloaded = false;
        app->firstmrecloaded = false;
    }
    firstload_ = false;
    _CreateBannerView();
    StopLoading();
    adLoadRoutine = StartCoroutine(LoadAdRoutine());
    if (_bannerView) {
        _bannerView->Hide();
        IsShowingmrc = false;
    }
}

void MrecBannerAdViewer::DestroyAndReload() {
    StopLoading();
    adLoadRoutine = StartCoroutine(LoadAdRoutine());
}

void MrecBannerAdViewer::StopLoading() {
    // A waiting routine left behind would send a second request for the new view.
    if (adLoadRoutine.IsRunning()) StopCoroutine(adLoadRoutine);
    if (retryRoutine_.IsRunning()) StopCoroutine(retryRoutine_);
    adLoadRoutine = {};
    retryRoutine_ = {};
}

void MrecBannerAdViewer::SetAdVisibility(bool value) {
    if (!_bannerView) return;
    if (value) _bannerView->Show();
    else _bannerView->Hide();
    IsShowingmrc = value;
}

void MrecBannerAdViewer::DestroyAd() {
    if (!_bannerView) return;
    engine::Log::Info("Destroying banner ad.");
    _bannerView->Destroy();
    if (auto* app = PluginManager::Instance()) app->mrecloaded = false;
    _bannerView.reset();
}

void MrecBannerAdViewer::_CreateBannerView() {
    DevLog::Log::Print("Creating Mrecbanner view");
    if (_bannerView) DestroyAd();
    auto* ads = AdsHandler::Instance();
    _bannerView = engine::AdNetworkService::Get().CreateBannerView(ads ? ads->MrecBannerADUnitId() : std::string(),
                                                                    engine::AdSize::MediumRectangle(), position);
    ListenToAdEvents();
}

engine::Routine MrecBannerAdViewer::LoadAdRoutine() {
    DevLog::Log::Print("MrecBanner: waiting for the ad network to be initialised");
    co_await engine::WaitUntil([] { return AdsHandler::Instance() && AdsHandler::Instance()->IsInitialized(); });
    DevLog::Log::Print("MrecBanner: the ad network is initialised");
    DevLog::Log::Print("Checking internet connection...");
    co_await engine::WaitUntil([] { return AdsHandler::IsNetworkReachable(); });
    DevLog::Log::Print("Internet connection reachable.");
    _LoadAd();
}

engine::Routine MrecBannerAdViewer::RetryAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    retryRoutine_ = {};
    DestroyAndReload();
}

void MrecBannerAdViewer::_LoadAd() {
    if (!_bannerView) _CreateBannerView();
    engine::Log::Info(std::string("is mrecbanner view null ") + (_bannerView ? "False" : "True"));
    engine::Log::Info("Loading mrecbanner ad...");
    if (_bannerView) _bannerView->LoadAd();
    adLoadRoutine = {};
    firstload_ = true;
}

void MrecBannerAdViewer::ListenToAdEvents() {
    std::weak_ptr<engine::BannerView> weak = _bannerView;
    auto& view = *_bannerView;
    view.OnBannerAdLoaded.Add(this, [this, weak] {
        auto v = weak.lock();
        if (!v || v != _bannerView) return;
        if (auto* app = PluginManager::Instance()) {
            app->AdMrecloaded.Invoke();
            app->mrecloaded = true;
            if (firstload_) app->firstmrecloaded = true;
        }
        engine::Log::Info("MrecBanner view loaded an ad with response : " + v->GetResponseInfo().ToString());
    });
    view.OnBannerAdLoadFailed.Add(this, [this, weak](const engine::AdError& error) {
        if (weak.lock() != _bannerView) return;
        if (auto* app = PluginManager::Instance()) app->mrecloaded = false;
        engine::Log::Info("MrecBanner view failed to load an ad with error : " + error.ToString());
        if (retryRoutine_.IsRunning()) StopCoroutine(retryRoutine_);
        retryRoutine_ = StartCoroutine(RetryAfter(_retryDelayAfterError));
    });
    view.OnAdPaid.Add(this, [weak](const engine::AdValue& value) {
        auto v = weak.lock();
        if (!v) return;
        auto sent = ReportAdImpression({"MrecBanner view paid ", "MrecBanner per imprestion value", "MrecBanner", true}, value,
                                       v->GetResponseInfo());
        DevLog::Log::Print("MrecBanner ads logs here " + ParametersText(sent));
    });
    view.OnAdImpressionRecorded.Add(this, [] { DevLog::Log::Print("MrecBanner view recorded an impression."); });
    view.OnAdClicked.Add(this, [] { DevLog::Log::Print("MrecBanner view was clicked."); });
    view.OnAdFullScreenContentOpened.Add(this, [] { DevLog::Log::Print("MrecBanner view full screen content opened."); });
    view.OnAdFullScreenContentClosed.Add(this, [] { DevLog::Log::Print("MrecBanner view full screen content closed."); });
}

} // namespace KidsAppPlugin::Scripts
