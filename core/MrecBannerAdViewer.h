#pragma once
#include <memory>

#include "engine/routine/Routine.h"
#include "engine/services/AdNetwork.h"
#include "utils/GameUtils/SingletonBehaviour.h"

namespace KidsAppPlugin::Scripts {

// The medium-rectangle ad of the game screen's exit popup: loads hidden, reloads 10 seconds after a
// failed load, tells the app object when one has loaded, and reports paid impressions. One load
// routine at a time.
class MrecBannerAdViewer : public NUX::GameUtils::SingletonBehaviour<MrecBannerAdViewer> {
public:
    static constexpr float _retryDelayAfterError = 10.f;

    bool IsShowingmrc = false;
    // Where the view sits; the exit popup may ask for another place before StartLoadingAd.
    engine::AdPosition position = engine::AdPosition::Top;

    void StartLoadingAd();
    void DestroyAndReload();
    void SetAdVisibility(bool value);
    void DestroyAd();

    std::shared_ptr<engine::BannerView> _bannerView;
    bool firstload() const { return firstload_; }
    bool IsLoading() const { return adLoadRoutine.IsRunning(); }

private:
    void _CreateBannerView();
    void ListenToAdEvents();
    void StopLoading();
    engine::Routine LoadAdRoutine();
    engine::Routine RetryAfter(float seconds);
    void _LoadAd();

    engine::Coroutine adLoadRoutine;
    engine::Coroutine retryRoutine_;
    bool firstload_ = false;
};

} // namespace KidsAppPlugin::Scripts
