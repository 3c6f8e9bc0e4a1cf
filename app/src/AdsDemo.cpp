/*
 * Exercises the ads without a player: a driver object asks for an interstitial at intervals and
 * logs which ads are on screen. Update does the asking once the ads handler has started, and
 * LateUpdate compares the visible ads with the last logged list. StartAdsDemo creates the driver,
 * which then runs on its own.
 */
#include "app/src/AdsDemo.h"

#include <nlohmann/json.hpp>

#include "core/AdsHandler.h"
#include "core/HouseAdCanvas.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/HouseAdNetwork.h"
#include "engine/services/JsonEventLog.h"

namespace tinyvale::program {
namespace {

class AdsDemoDriver : public engine::Component {
public:
    void Update() override {
        auto* ads = KidsAppPlugin::Scripts::AdsHandler::Instance();
        if (!ads || !ads->adsStarted()) return;
        if (engine::Time::time() >= nextAsk_) {
            // Starts at 0, so the first request goes out as soon as ads have started. One made at
            // 4 s puts the next at 19 s.
            nextAsk_ = engine::Time::time() + 15;
            engine::Log::Info("Ads demo: asking for an interstitial at " + std::to_string(static_cast<int>(engine::Time::time())) + " s");
            ads->ShowInterstitialAd();
        }
    }
    void LateUpdate() override {
        // The list of visible ads comes from the house network; with another network in use
        // nothing is logged.
        auto* house = dynamic_cast<engine::HouseAdNetwork*>(&engine::AdNetworkService::Get());
        if (!house) return;
        engine::Vec2 screen{float(engine::Screen::width()), float(engine::Screen::height())};
        nlohmann::json list = nlohmann::json::array();
        for (const auto& ad : house->VisibleAds()) {
            engine::Rect r = ad.fullScreen ? engine::Rect{0, 0, screen.x, screen.y}
                                           : KidsAppPlugin::Scripts::AdScreenRect(ad.position, {ad.widthPixels, ad.heightPixels}, screen);
            list.push_back({{"kind", ad.fullScreen ? "interstitial" : (ad.size == engine::AdSize::MediumRectangle() ? "mrec" : "banner")},
                            {"position", ad.fullScreen ? "FullScreen" : engine::AdPositionName(ad.position)},
                            {"creative", ad.creative},
                            {"rect", {r.x, r.y, r.width, r.height}}});
        }
        // Logs changes, not frames. The last list starts empty, so nothing is written before the
        // first ad, and closing the last ad writes an empty list.
        if (list == last_) return;
        last_ = list;
        engine::JsonEventLog::Emit(nlohmann::json{{"event", "ads_on_screen"}, {"frame", engine::Time::frameCount()},
                                                  {"time", engine::Time::time()}, {"ads", list}});
    }

private:
    float nextAsk_ = 0;
    nlohmann::json last_ = nlohmann::json::array();
};

} // namespace

void StartAdsDemo() {
    auto* go = engine::GameObject::Create("AdsDemo");
    // Keeps the driver alive across scene loads, so the requests go on.
    engine::DontDestroyOnLoad(go);
    go->AddComponent<AdsDemoDriver>();
}

} // namespace tinyvale::program
