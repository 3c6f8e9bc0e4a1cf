#pragma once
#include <memory>

#include "core/BannerAdData.h"
#include "engine/routine/Routine.h"
#include "engine/services/AdNetwork.h"
#include "utils/GameUtils/SingletonBehaviour.h"

namespace KidsAppPlugin::Scripts {

// The app's top banner: creates its view, loads once the ad network is initialised and the network
// is reachable, reloads 10 seconds after a failed load, measures the banner's height for layouts and
// reports paid impressions. One load routine at a time.
class BannerAdViewer : public NUX::GameUtils::SingletonBehaviour<BannerAdViewer> {
public:
    static constexpr float _retryDelayAfterError = 10.f;

    bool IsShowing = false;

    void SetBannerData(const BannerAdData& data) { _adData = data; }
    const BannerAdData& bannerData() const { return _adData; }
    void StartLoadingAndShowAd();
    void DestroyAndReload();
    void SetAdVisibility(bool value);
    void DestroyAd();

    float BannerAdHeightInPixels() const { return bannerAdHeightInPixels_; }
    float BannerAdHeightInWorldUnits() const { return bannerAdHeightInWorldUnits_; }
    const std::shared_ptr<engine::BannerView>& bannerView() const { return _bannerView; }
    bool IsLoading() const { return adLoadRoutine.IsRunning(); }

private:
    void _CreateBannerView();
    void ListenToAdEvents();
    void StopLoading();
    engine::Routine LoadAdRoutine();
    engine::Routine RetryAfter(float seconds);
    void _LoadAd();
    void MeasureHeight();

    std::shared_ptr<engine::BannerView> _bannerView;
    engine::Coroutine adLoadRoutine;
    engine::Coroutine retryRoutine_;
    BannerAdData _adData;
    float bannerAdHeightInPixels_ = 0;
    float bannerAdHeightInWorldUnits_ = 0;
};

// 2 x camera half-height x pixels / screen height: the banner's height in world units.
float BannerHeightInWorldUnits(float heightPixels, float orthographicSize, int screenHeightPixels);

} // namespace KidsAppPlugin::Scripts
