/*
 * Drives the house-ad mediation through its public calls and checks which events come out and in
 * what order. The fixture turns the SDK's events into short log entries; tests script load
 * results, call load and show, and step the engine so that delayed events arrive. Loads need a
 * successful Init first, and a show needs a finished load.
 */
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/AppConfig.h"
#include "engine/services/HouseAdMediation.h"

#include <gtest/gtest.h>

using namespace engine;
using Format = HouseAdMediation::Format;

namespace {

constexpr float kFrame = 1.f / 60;

class HouseAdMediationTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppConfig::LoadFromText("{}");
        // A load with no queued script fills after 0.1 s, so the 0.15 s the tests run covers one
        // load.
        sdk.SetDefaultScript(HouseAdScript::Fill(0.1f));
        sdk.SetAutoCloseSeconds(0);
        sdk.OnInitializationCompleted.Add([this] { log.push_back("init"); });
        sdk.OnInterstitialReady.Add([this](const MediationAdInfo&) { log.push_back("ready"); });
        sdk.OnInterstitialLoadFailed.Add([this](const MediationError& e) { log.push_back("load failed:" + e.description); });
        sdk.OnInterstitialOpened.Add([this](const MediationAdInfo&) { log.push_back("opened"); });
        sdk.OnInterstitialClosed.Add([this](const MediationAdInfo&) { log.push_back("closed"); });
        sdk.OnInterstitialShowFailed.Add([this](const MediationError& e, const MediationAdInfo&) { log.push_back("show failed:" + e.description); });
        sdk.OnImpressionDataReady.Add([this](const ImpressionData&) { log.push_back("impression"); });
        sdk.OnBannerLoaded.Add([this](const MediationAdInfo&) { log.push_back("banner"); });
        sdk.OnBannerLoadFailed.Add([this](const MediationError&) { log.push_back("banner failed"); });
    }
    void TearDown() override { AppConfig::Clear(); }
    // Declared before the SDK, so it is built first and destroyed after it.
    Engine engine;
    HouseAdMediation sdk;
    std::vector<std::string> log;
};

TEST_F(HouseAdMediationTest, InterstitialCycleWithScriptedFailure) {
    sdk.ValidateIntegration();
    EXPECT_TRUE(sdk.Validated());
    bool callback = false;
    sdk.Init("0a1b2c3d4", [&] { callback = true; });
    // The queued failure serves one load; the second LoadInterstitial below falls back to the
    // default fill.
    sdk.QueueLoad(Format::Interstitial, HouseAdScript::Fail({509, "No fill"}, 0.1f));
    sdk.LoadInterstitial();
    engine.RunFor(0.15f, kFrame);
    EXPECT_TRUE(callback);
    // The load followed Init with no frame in between and was accepted: it ends with the scripted
    // error, not with the uninitialised one.
    EXPECT_EQ(log, (std::vector<std::string>{"init", "load failed:No fill"}));
    EXPECT_FALSE(sdk.IsInterstitialReady());

    sdk.ShowInterstitial();
    engine.RunFrames(1, kFrame);
    EXPECT_EQ(log.back(), "show failed:No ads to show");

    sdk.LoadInterstitial();
    engine.RunFor(0.15f, kFrame);
    EXPECT_EQ(log.back(), "ready");
    EXPECT_TRUE(sdk.IsInterstitialReady());
    sdk.ShowInterstitial("Exit");
    engine.RunFrames(1, kFrame);
    EXPECT_EQ(std::vector<std::string>(log.end() - 2, log.end()), (std::vector<std::string>{"opened", "impression"}));
    ASSERT_EQ(sdk.OnScreen().size(), 1u);
    EXPECT_EQ(sdk.OnScreen()[0].placement, "Exit");
    sdk.CloseFullScreenAd();
    // The event is there as soon as the close returns, with no frame run. The ad is then used up
    // and another load is needed.
    EXPECT_EQ(log.back(), "closed");
    EXPECT_FALSE(sdk.IsInterstitialReady());
    // The failed load and the filled one both count; the two shows do not.
    EXPECT_EQ(sdk.LoadRequests(Format::Interstitial), 2);
}

TEST_F(HouseAdMediationTest, LoadsBeforeInitialisationOrWithoutKeyFail) {
    LogCapture capture;
    // An empty key logs a message and leaves the SDK uninitialised: no "init" reaches the log and
    // the load fails.
    sdk.Init("");
    EXPECT_TRUE(capture.Contains("without an app key"));
    sdk.LoadInterstitial();
    engine.RunFor(0.2f, kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"load failed:The SDK is not initialised"}));
    EXPECT_FALSE(sdk.IsInitialized());

    // A malformed key is only complained about; unlike the empty one, it still lets the SDK
    // initialise.
    sdk.Init("not-a-key");
    EXPECT_TRUE(capture.Contains("nine hexadecimal"));
    engine.RunFrames(1, kFrame);
    EXPECT_TRUE(sdk.IsInitialized());
}

TEST_F(HouseAdMediationTest, BannerDisplayHideDestroy) {
    sdk.Init("0a1b2c3d4");
    sdk.LoadBanner(AdSize::Banner(), AdPosition::Top, "TopBanner");
    engine.RunFor(0.15f, kFrame);
    EXPECT_EQ(log.back(), "banner");
    // The banner goes on screen by itself once loaded, without a DisplayBanner call.
    ASSERT_EQ(sdk.OnScreen().size(), 1u);
    EXPECT_EQ(sdk.OnScreen()[0].format, Format::Banner);
    sdk.HideBanner();
    EXPECT_TRUE(sdk.OnScreen().empty());
    // Hiding kept the loaded ad, so it comes back without another load.
    sdk.DisplayBanner();
    EXPECT_EQ(sdk.OnScreen().size(), 1u);
    sdk.LoadBanner(AdSize::Banner(), AdPosition::Top, "TopBanner");
    // The second load is still in flight here. It must never report, which leaves the count of
    // "banner" at 1.
    sdk.DestroyBanner();
    engine.RunFor(0.15f, kFrame);
    EXPECT_TRUE(sdk.OnScreen().empty());
    EXPECT_EQ(std::count(log.begin(), log.end(), "banner"), 1);
}

TEST_F(HouseAdMediationTest, RewardedVideoPaysWhenWatched) {
    std::vector<std::string> rewarded;
    sdk.OnRewarded.Add([&](const std::string& placement, const MediationAdInfo&) { rewarded.push_back(placement); });
    sdk.Init("0a1b2c3d4");
    sdk.LoadRewardedVideo();
    engine.RunFor(0.15f, kFrame);
    ASSERT_TRUE(sdk.IsRewardedVideoAvailable());
    sdk.ShowRewardedVideo("Bonus");
    engine.RunFrames(1, kFrame);
    sdk.CloseFullScreenAd(true);
    // The reward carries the placement given to the show call and has arrived by the time the
    // close returns.
    EXPECT_EQ(rewarded, (std::vector<std::string>{"Bonus"}));
    EXPECT_FALSE(sdk.IsRewardedVideoAvailable());
}

} // namespace
