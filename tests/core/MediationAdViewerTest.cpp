// The mediation route's interstitials.
#include "AdsTestFixture.h"
#include "core/MediationAdViewer.h"
#include "engine/core/Log.h"

using namespace apptest;
using Format = engine::HouseAdMediation::Format;

namespace {

// The viewer stays null until Start has run, so a test that needs failing loads sets that script
// on the mediation object beforehand. The true passed to StartAds selects the mediation route.
struct MediationAdViewerTest : AdsFixture {
    MediationAdViewer* viewer = nullptr;
    void Start() {
        StartAds("90", true);
        viewer = ads->mediationAdViewer();
        ASSERT_NE(viewer, nullptr);
    }
    // Other formats may be on screen at the same time, so only interstitials count.
    bool Showing() const {
        for (auto& s : mediation->OnScreen())
            if (s.format == Format::Interstitial) return true;
        return false;
    }
};

TEST_F(MediationAdViewerTest, ShowsAfterTheIntervalAndReloadsWhenClosed) {
    SkipDrawing();
    Start();
    Seconds(0.5f);
    engine::LogCapture log;
    Seconds(59.5f);
    ads->ShowInterstitialAd();
    Frames(2);
    EXPECT_FALSE(Showing());
    // The text stops at the 6 because about 60 seconds have passed and the digits after it depend
    // on frame timing. Another 31 seconds make 91, just past the interval of 90.
    EXPECT_TRUE(log.Contains("Interstitial Ad is NOT shown as time passed since last ad is only 6"));
    Seconds(31);
    ads->ShowInterstitialAd();
    Frames(2);
    EXPECT_TRUE(Showing());
    mediation->CloseFullScreenAd();
    EXPECT_TRUE(log.Contains("State before : Loaded"));
    EXPECT_TRUE(log.Contains("State after : Loading"));
    EXPECT_EQ(viewer->interstitialAdLoadState, AdLoadState::Loading);
}

TEST_F(MediationAdViewerTest, FailedLoadsFollowTheInterstitialRetrySchedule) {
    SkipDrawing();
    mediation->SetDefaultScript(engine::HouseAdScript::Fail({509, "No fill"}));
    Start();
    Seconds(0.5f);
    EXPECT_EQ(mediation->LoadRequests(Format::Interstitial), 1);
    Seconds(9.0f);
    EXPECT_EQ(mediation->LoadRequests(Format::Interstitial), 1); // not at once
    Seconds(1.0f);
    EXPECT_EQ(mediation->LoadRequests(Format::Interstitial), 2);
    // The retry delays add up to 5 * 10 seconds and then 20 to 160 in steps of 10, 1400 in all, so
    // 3000 seconds outlast the schedule. The first load and 20 retries make 21 requests.
    engine->RunFor(3000, 0.05f);
    EXPECT_EQ(mediation->LoadRequests(Format::Interstitial), 21);
    EXPECT_EQ(viewer->failedLoadsInARow(), 21);
}

TEST_F(MediationAdViewerTest, ADisabledViewerHearsNothingAndEnablingAgainSubscribesOnce) {
    Start();
    Seconds(0.5f);
    viewer->SetEnabled(false);
    mediation->OnInterstitialLoadFailed.Invoke(engine::MediationError{1, "x"});
    EXPECT_EQ(viewer->failedLoadsInARow(), 0);
    // Switching on, off and on again would leave a second subscription if disabling did not remove
    // the first, and one failure would then count twice.
    viewer->SetEnabled(true);
    viewer->SetEnabled(false);
    viewer->SetEnabled(true);
    mediation->OnInterstitialLoadFailed.Invoke(engine::MediationError{1, "x"});
    EXPECT_EQ(viewer->failedLoadsInARow(), 1);
}

} // namespace
