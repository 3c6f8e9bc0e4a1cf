#include "core/BannerAdViewer.h"

#include "core/AdImpressionReport.h"
#include "core/AdsHandler.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace KidsAppPlugin::Scripts {

namespace {
constexpr float kDefaultOrthographicSize = 5.76f;
}

float BannerHeightInWorldUnits(float heightPixels, float orthographicSize, int screenHeightPixels) {
    if (screenHeightPixels <= 0) return 0;
    return 2.f * orthographicSize * heightPixels / static_cast<float>(screenHeightPixels);
}

void BannerAdViewer::StartLoadingAndShowAd() {
    _CreateBannerView();
    StopLoading();
    adLoadRoutine = StartCoroutine(LoadAdRoutine());
    SetAdVisibility(_adData.showBannerAtStart);
}

void BannerAdViewer::DestroyAndReload() {
    StopLoading();
    adLoadRoutine = StartCoroutine(LoadAdRoutine());
}

void BannerAdViewer::StopLoading() {
    // A waiting routine left behind would send a second request once the network is back.
    if (adLoadRoutine.IsRunning()) StopCoroutine(adLoadRoutine);
    if (retryRoutine_.IsRunning()) StopCoroutine(retryRoutine_);
    adLoadRoutine = {};
    retryRoutine_ = {};
}

void BannerAdViewer::SetAdVisibility(bool value) {
    if (!_bannerView) return;
    if (value) _bannerView->Show();
    else _bannerView->Hide();
    IsShowing = value;
}

void BannerAdViewer::DestroyAd() {
    if (!_bannerView) return;
    engine::Log::Info("Destroying banner ad.");
    _bannerView->Destroy();
    _bannerView.reset();
}

void BannerAdViewer::_CreateBannerView() {
    engine::Log::Info("Creating banner view");
    if (_bannerView) DestroyAd();
    _bannerView = engine::AdNetworkService::Get().CreateBannerView(_adData.BannerADUnitId(), _adData.BannerAdSize(),
                                                                    _adData.adPosition);
    ListenToAdEvents();
}

engine::Routine BannerAdViewer::LoadAdRoutine() {
    engine::Log::Info("Banner: waiting for the ad network to be initialised");
    co_await engine::WaitUntil([] { return AdsHandler::Instance() && AdsHandler::Instance()->IsInitialized(); });
    engine::Log::Info("Banner: the ad network is initialised");
    engine::Log::Info("Checking internet connection...");
    co_await engine::WaitUntil([] { return AdsHandler::IsNetworkReachable(); });
    engine::Log::Info("Internet connection reachable.");
    _LoadAd();
}

engine::Routine BannerAdViewer::RetryAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    retryRoutine_ = {};
    DestroyAndReload();
}

void BannerAdViewer::_LoadAd() {
    if (!_bannerView) _CreateBannerView();
    engine::Log::Info("Loading banner ad...");
    _bannerView->LoadAd();
    adLoadRoutine = {};
}

void BannerAdViewer::MeasureHeight() {
    bannerAdHeightInPixels_ = _bannerView ? _bannerView->GetHeightInPixels() : 0;
    engine::Camera* camera = engine::Camera::main();
    float size = camera ? camera->orthographicSize : kDefaultOrthographicSize;
    bannerAdHeightInWorldUnits_ = BannerHeightInWorldUnits(bannerAdHeightInPixels_, size, engine::Screen::height());
}

void BannerAdViewer::ListenToAdEvents() {
    std::weak_ptr<engine::BannerView> weak = _bannerView;
    auto& view = *_bannerView;
    view.OnBannerAdLoaded.Add(this, [this, weak] {
        auto v = weak.lock();
        if (!v || v != _bannerView) return;
        MeasureHeight();
        engine::Log::Info("Banner view loaded an ad with response : " + v->GetResponseInfo().ToString());
    });
    view.OnBannerAdLoadFailed.Add(this, [this, weak](const engine::AdError& error) {
        if (weak.lock() != _bannerView) return;
        engine::Log::Error("Banner view failed to load an ad with error : " + error.ToString());
        if (retryRoutine_.IsRunning()) StopCoroutine(retryRoutine_);
        retryRoutine_ = StartCoroutine(RetryAfter(_retryDelayAfterError));
    });
    view.OnAdPaid.Add(this, [weak](const engine::AdValue& value) {
        if (auto v = weak.lock())
            ReportAdImpression({"Banner view paid ", "banner per imprestion value", "Banner"}, value, v->GetResponseInfo());
    });
    view.OnAdImpressionRecorded.Add(this, [] { engine::Log::Info("Banner view recorded an impression."); });
    view.OnAdClicked.Add(this, [] { engine::Log::Info("Banner view was clicked."); });
    view.OnAdFullScreenContentOpened.Add(this, [] { engine::Log::Info("Banner view full screen content opened."); });
    view.OnAdFullScreenContentClosed.Add(this, [] { engine::Log::Info("Banner view full screen content closed."); });
}

} // namespace KidsAppPlugin::Scripts
