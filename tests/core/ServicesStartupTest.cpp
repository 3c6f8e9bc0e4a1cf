// The first scene with a local configuration document: the start-up chain, the banner at the top,
// an interstitial after its interval and not before, and the analytics lines.
#include "AppTestFixture.h"
#include "core/AdsHandler.h"
#include "core/AppScenes.h"
#include "core/HouseAdCanvas.h"
#include "core/InterstitialAdViewer.h"
#include "core/RemoteConfigManager.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/AppConfig.h"
#include "engine/platform/Files.h"
#include "engine/platform/Network.h"
#include "engine/platform/Paths.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/Analytics.h"
#include "engine/services/HouseAdNetwork.h"
#include "engine/services/JsonEventLog.h"
#include "engine/services/RemoteConfig.h"
#include "engine/services/TaskRunner.h"

#include <mutex>
#include <thread>

namespace {

using KidsAppPlugin::Scripts::AdsHandler;

// Runs the real first scene against local services. Configuration, network state and the three
// services are global and must be in place before the scene loads, because the start-up chain
// reads them from there. The engine is held by pointer so that it can be created after them and
// destroyed before they are taken away.
struct ServicesStartupTest : apptest::SettingsFixture {
    std::unique_ptr<engine::Engine> engine;
    // Guards jsonLines, which the listener fills, possibly from a worker thread, while the test
    // thread counts.
    std::mutex m;
    std::vector<std::string> jsonLines;

    void SetUp() override {
        SettingsFixture::SetUp();
        engine::Paths::SetDataDir(dir / "data");
        std::string doc = dir / "remote.json";
        // The timer is written as a string on purpose: the test later expects it as the number 30.
        // If the write fails, SetUp stops here and TearDown still runs, with engine still null.
        ASSERT_TRUE(engine::Files::WriteTextAtomic(doc, R"({"interstitial_timer": "30", "CountryCheck": false})"));
        engine::AppConfig::LoadFromText(R"({"ads": {"bannerUnitId": "house-banner", "interstitialUnitId": "house-inter",
            "mrecUnitId": "house-mrec", "house": {"loadDelaySeconds": 0.5, "autoCloseSeconds": 0}}})");
        engine::Network::SetReachabilityOverride(engine::NetworkReachability::Reachable);
        engine::LocalRemoteConfig::Options o;
        o.source = doc;
        engine::RemoteConfigService::Set(std::make_shared<engine::LocalRemoteConfig>(o));
        engine::AdNetworkService::Set(std::make_shared<engine::HouseAdNetwork>());
        engine::AnalyticsService::Set(std::make_shared<engine::LocalAnalytics>());
        // The listener copies the line into a string, because a string_view does not own its text
        // and may not outlive the call. It captures this, so TearDown has to unhook it.
        engine::JsonEventLog::SetListener([this](std::string_view line) {
            std::lock_guard lock(m);
            jsonLines.emplace_back(line);
        });
        engine = std::make_unique<engine::Engine>();
        engine::AudioSystem::Install(*engine);
        KidsAppPlugin::RegisterAppScenes();
        // Loading the scene sets the chain going, so this must stay the last step.
        engine::SceneManager::LoadSceneNow(KidsAppPlugin::kFirstScene);
    }
    void TearDown() override {
        // Background tasks get time to finish first, as they may still use the engine or the
        // services that the next lines remove. The rest resets global state so that the next test
        // starts without it.
        engine::TaskRunner::WaitIdle(5);
        engine.reset();
        engine::JsonEventLog::SetListener({});
        engine::RemoteConfigService::Set(nullptr);
        engine::AdNetworkService::Set(nullptr);
        engine::AnalyticsService::Set(nullptr);
        engine::Network::Reset();
        engine::AppConfig::Clear();
        SettingsFixture::TearDown();
    }
    // The cast is to a reference, so it throws std::bad_cast if some other ad network is
    // installed.
    engine::HouseAdNetwork& network() { return dynamic_cast<engine::HouseAdNetwork&>(engine::AdNetworkService::Get()); }
    bool FullScreenShowing() {
        for (auto& v : network().VisibleAds())
            if (v.fullScreen) return true;
        return false;
    }
    // Counts the lines that contain both texts, in either order. A line counts once, however often
    // a text occurs in it.
    int JsonCount(const std::string& a, const std::string& b = "") {
        std::lock_guard lock(m);
        int n = 0;
        for (auto& l : jsonLines)
            if (l.find(a) != std::string::npos && l.find(b) != std::string::npos) ++n;
        return n;
    }
};

TEST_F(ServicesStartupTest, TheFirstSceneStartsTheServicesAndShowsHouseAds) {
    engine::LogCapture log;
    // The chain runs on worker threads: frames go on, bounded in real time, until the ads start.
    for (int i = 0; i < 5000 && !(AdsHandler::Instance() && AdsHandler::Instance()->adsStarted()); ++i) {
        engine->Step(apptest::kFrame);
        // Sleeping at least 200 microseconds per frame gives the workers real time to get on. Over
        // 5000 rounds that is a second or more, after which the assertions below report the
        // failure.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_NE(AdsHandler::Instance(), nullptr);
    auto* ads = AdsHandler::Instance();
    ASSERT_TRUE(ads->adsStarted());
    EXPECT_FLOAT_EQ(ads->TimeBetweenInterstitialAdInSecs, 30.f);
    // The interval is measured from this stored time, before any interstitial was asked for, so
    // the waits below are computed from it and not from the start of the test.
    float started = ads->interstitialAdViewer()->LastInterstitialShownTime;

    std::vector<std::string> chain = {"Service dependencies are available.", "RemoteConfig configured and ready!",
                                      "Fetch completed successfully!",        "interstitial_timer: 30",
                                      "Remote config initialised: True",      "after TimeBetweenInterstitialAdInSecs30",
                                      "Ads: the ad-network route",            "consent start from here"};
    // Index of the next expected message. It moves on only when that message is found, so the
    // messages must come in this order, with other lines allowed between them. If "Fetch completed
    // successfully!" were absent, it would stay at 2 instead of reaching 8.
    size_t at = 0;
    for (const auto& line : log.Lines())
        if (at < chain.size() && line.find(chain[at]) != std::string::npos) ++at;
    EXPECT_EQ(at, chain.size()) << "missing: " << (at < chain.size() ? chain[at] : "");

    // The banner, drawn at the top of the screen.
    engine->RunFor(1, apptest::kFrame);
    auto* drawer = ads->GetComponent<KidsAppPlugin::Scripts::HouseAdCanvas>();
    ASSERT_NE(drawer, nullptr);
    // The second just run is longer than the 0.5-second load delay set in SetUp, so the banner has
    // had time to load.
    auto visible = network().VisibleAds();
    ASSERT_EQ(visible.size(), 1u);
    EXPECT_EQ(visible[0].position, engine::AdPosition::Top);
    // The canvas keys its drawings by "net" plus the ad's id, which ties what is drawn to what the
    // network reports as visible.
    EXPECT_NE(drawer->Drawn("net" + std::to_string(visible[0].id)), nullptr);

    // An interstitial asked for before its interval does not show; after it, it does.
    engine->RunFor(20 - (engine::Time::time() - started), apptest::kFrame);
    // The clock stands 20 seconds after the stored time, 10 short of the interval, so this request
    // has to be turned down.
    ads->ShowInterstitialAd();
    engine->RunFor(0.2f, apptest::kFrame);
    EXPECT_FALSE(FullScreenShowing());
    // Takes the clock from about 20.2 to 31 seconds, one past the interval of 30.
    engine->RunFor(31 - (engine::Time::time() - started), apptest::kFrame);
    ads->ShowInterstitialAd();
    engine->RunFor(0.2f, apptest::kFrame);
    EXPECT_TRUE(FullScreenShowing());

    // Analytics lines with the event's names and parameters.
    EXPECT_EQ(JsonCount("\"event\":\"ad_impression\"", "\"ad_format\":\"Banner\""), 1);
    // Exactly one: the request turned down at 20 seconds must not have logged an impression.
    EXPECT_EQ(JsonCount("\"event\":\"ad_impression\"", "\"ad_format\":\"Interstitial\""), 1);
    // One line for the banner and one for the interstitial.
    EXPECT_EQ(JsonCount("\"ad_platform\":\"AdNet\"", "\"currency\":\"USD\""), 2);
    EXPECT_TRUE(engine::Files::Exists(dir / "data/analytics/events.jsonl"));
}

} // namespace
