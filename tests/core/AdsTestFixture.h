#pragma once
#include <memory>
#include <string>
#include <vector>

#include "AppTestFixture.h"
#include "core/AdsHandler.h"
#include "core/MediationAdViewer.h"
#include "core/RemoteConfigManager.h"
#include "engine/core/Time.h"
#include "engine/platform/AppConfig.h"
#include "engine/platform/Network.h"
#include "engine/services/AdMediation.h"
#include "engine/services/Analytics.h"
#include "engine/services/HouseAdMediation.h"
#include "engine/services/HouseAdNetwork.h"

namespace apptest {

// A house network that notes when each interstitial load is asked for, and can swallow answers.
class TimedHouseAdNetwork : public engine::HouseAdNetwork {
public:
    std::vector<float> interstitialRequests;
    bool swallowInterstitialAnswers = false;
    std::function<void(std::shared_ptr<engine::InterstitialAd>, std::optional<engine::AdError>)> swallowed;

    void LoadInterstitial(const std::string& unitId,
                          std::function<void(std::shared_ptr<engine::InterstitialAd>, std::optional<engine::AdError>)> onLoaded) override {
        interstitialRequests.push_back(engine::Time::time());
        if (swallowInterstitialAnswers) {
            swallowed = std::move(onLoaded);
            HouseAdNetwork::LoadInterstitial(unitId, nullptr);
            return;
        }
        HouseAdNetwork::LoadInterstitial(unitId, std::move(onLoaded));
    }
};

// The app object, the remote-configuration manager on it, and the ads object with its mediation
// viewer, over the house network and mediation, with the network reachable.
struct AdsFixture : AppFixture {
    std::shared_ptr<TimedHouseAdNetwork> network;
    std::shared_ptr<engine::HouseAdMediation> mediation;
    std::shared_ptr<engine::RecordingAnalytics> analytics = std::make_shared<engine::RecordingAnalytics>();
    RemoteConfigManager* config = nullptr;
    KidsAppPlugin::Scripts::AdsHandler* ads = nullptr;

    void BeforeAppStarts() override {
        engine::AppConfig::LoadFromText(R"({"ads": {"bannerUnitId": "unit-banner", "interstitialUnitId": "unit-inter",
            "mrecUnitId": "unit-mrec", "mediationAppKey": "0a1b2c3d4",
            "house": {"loadDelaySeconds": 0, "autoCloseSeconds": 0, "creatives": ["HouseAd_Balloons"]}}})");
        engine::Network::SetReachabilityOverride(engine::NetworkReachability::Reachable);
        network = std::make_shared<TimedHouseAdNetwork>();
        network->SetDefaultScript(engine::HouseAdScript::Fill(0));
        engine::AdNetworkService::Set(network);
        mediation = std::make_shared<engine::HouseAdMediation>();
        mediation->SetDefaultScript(engine::HouseAdScript::Fill(0));
        mediation->SetAutoCloseSeconds(0);
        engine::AdMediationService::Set(mediation);
        engine::AnalyticsService::Set(analytics);
    }
    void SetUp() override {
        AppFixture::SetUp();
        config = app->gameObject()->AddComponent<RemoteConfigManager>();
        auto* go = engine::GameObject::Create("AdsObject");
        go->AddComponent<MediationAdViewer>();
        ads = go->AddComponent<KidsAppPlugin::Scripts::AdsHandler>();
        ads->MediationAds = true;
    }
    void TearDown() override {
        AppFixture::TearDown();
        engine::AdNetworkService::Set(nullptr);
        engine::AdMediationService::Set(nullptr);
        engine::AnalyticsService::Set(nullptr);
        engine::Network::Reset();
        engine::AppConfig::Clear();
    }
    // What the remote configuration and the splash would have done by now.
    void ServicesReady(const std::string& interval = "90", bool country = false) {
        config->fields()->interstitial_timer = interval;
        config->fields()->icCountryRussia = country;
        config->fields()->isServicesInitialized = true;
        app->isGotDeviceInfo = true;
    }
    // Ready, then past the route decision and the ad network's start.
    // An interval below the app's floor ("0": every show may open an ad) is set on the ads object
    // itself, so these tests reach the ad mechanics without waiting out the floor.
    void StartAds(const std::string& interval = "90", bool country = false) {
        ServicesReady(interval, country);
        Seconds(0.3f);
        if (auto seconds = ParseSeconds(interval); seconds && *seconds < RemoteConfigManager::kMinInterstitialSeconds)
            ads->TimeBetweenInterstitialAdInSecs = *seconds;
    }
    std::vector<engine::HouseAdNetwork::VisibleAd> Visible(bool fullScreen) const {
        std::vector<engine::HouseAdNetwork::VisibleAd> out;
        for (auto& v : network->VisibleAds())
            if (v.fullScreen == fullScreen) out.push_back(v);
        return out;
    }
};

} // namespace apptest
