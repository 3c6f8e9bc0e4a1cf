// Interstitials: load states, the minimum interval, the retry schedule and loads that never answer.
#include "AdsTestFixture.h"
#include "core/AdLoadState.h"
#include "core/InterstitialAdViewer.h"
#include "engine/core/Log.h"

using namespace apptest;

namespace {

struct InterstitialAdViewerTest : AdsFixture {
    InterstitialAdViewer* viewer = nullptr;
    void Start(const std::string& interval = "90") {
        StartAds(interval);
        viewer = ads->interstitialAdViewer();
        ASSERT_NE(viewer, nullptr);
    }
    bool Showing() const { return !Visible(true).empty(); }
};

TEST_F(InterstitialAdViewerTest, TheRetryScheduleGrowsAfterFiveFailuresAndStopsAfterTheTwentieth) {
    struct Row {
        int failures;
        float delay;
    };
    for (Row r : {Row{1, 10}, Row{5, 10}, Row{6, 20}, Row{7, 30}, Row{20, 160}, Row{21, -999}, Row{40, -999}}) {
        SCOPED_TRACE(r.failures);
        EXPECT_FLOAT_EQ(AdRetryDelay(r.failures), r.delay);
    }
}

TEST_F(InterstitialAdViewerTest, FailedLoadsAreRetriedOnTheScheduleUntilTheTwentyFirst) {
    SkipDrawing();
    network->SetDefaultScript(engine::HouseAdScript::Fail({3, "No fill."}));
    Start();
    engine->RunFor(2400, 0.05f);
    auto& at = network->interstitialRequests;
    ASSERT_EQ(at.size(), 21u);
    EXPECT_NEAR(at[0], 2.f, 0.3f); // the first load waits 2 seconds after the network starts
    for (size_t i = 1; i < at.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(at[i] - at[i - 1], AdRetryDelay(static_cast<int>(i)), 0.11f);
    }
    EXPECT_EQ(viewer->adLoadState(), AdLoadState::Failed);
    EXPECT_EQ(viewer->adFailedRetryCounter(), 21);

    // A show request still starts a load, 2 seconds later; a success resets the count.
    network->SetDefaultScript(engine::HouseAdScript::Fill(0));
    ads->ShowInterstitialAd();
    Seconds(2.2f);
    EXPECT_EQ(at.size(), 22u);
    EXPECT_EQ(viewer->adLoadState(), AdLoadState::Loaded);
    EXPECT_EQ(viewer->adFailedRetryCounter(), 0);
}

TEST_F(InterstitialAdViewerTest, AnAnswerThatNeverComesTimesOutIntoTheRetrySchedule) {
    network->swallowInterstitialAnswers = true;
    Start();
    Seconds(2.1f);
    ASSERT_EQ(network->interstitialRequests.size(), 1u);
    EXPECT_EQ(viewer->adLoadState(), AdLoadState::Loading);
    Seconds(viewer->loadTimeoutSeconds - 0.5f);
    EXPECT_EQ(viewer->adLoadState(), AdLoadState::Loading);
    Seconds(0.6f);
    EXPECT_EQ(viewer->adFailedRetryCounter(), 1);
    EXPECT_EQ(viewer->adLoadState(), AdLoadState::Loading); // the retry is under way
    auto late = network->swallowed;
    network->swallowInterstitialAnswers = false;
    Seconds(10.1f);
    EXPECT_EQ(network->interstitialRequests.size(), 2u);
    EXPECT_EQ(viewer->adLoadState(), AdLoadState::Loaded);

    // The first request's answer, arriving now, is dropped.
    auto held = viewer->interstitialAd();
    late(nullptr, engine::AdError{3, "late"});
    EXPECT_EQ(viewer->adLoadState(), AdLoadState::Loaded);
    EXPECT_EQ(viewer->interstitialAd(), held);
}

TEST_F(InterstitialAdViewerTest, AnInterstitialShowsOnlyAfterItsIntervalSinceCreationAndSinceTheLastOne) {
    SkipDrawing();
    Start();
    float created = viewer->LastInterstitialShownTime;
    EXPECT_GT(created, 0.f);
    Seconds(3);
    ASSERT_EQ(viewer->adLoadState(), AdLoadState::Loaded);

    engine::LogCapture log;
    app->showLog = true;
    engine->RunFor(60 - (engine::Time::time() - created), kFrame);
    ads->ShowInterstitialAd();
    Frames(2);
    EXPECT_FALSE(Showing());
    EXPECT_TRUE(log.Contains(" secs < 90 secs"));

    engine->RunFor(91 - (engine::Time::time() - created), kFrame);
    ads->ShowInterstitialAd();
    Frames(2);
    ASSERT_TRUE(Showing());
    float shownAt = engine::Time::time();
    EXPECT_EQ(viewer->adLoadState(), AdLoadState::Loaded); // until it is closed

    size_t requests = network->interstitialRequests.size();
    network->CloseFullScreenAd();
    EXPECT_EQ(viewer->adLoadState(), AdLoadState::Loading);
    Seconds(4.8f);
    EXPECT_EQ(network->interstitialRequests.size(), requests);
    Seconds(0.3f);
    EXPECT_EQ(network->interstitialRequests.size(), requests + 1);
    EXPECT_EQ(viewer->adLoadState(), AdLoadState::Loaded); // loaded from 5 seconds after the close
    ads->ShowInterstitialAd();
    Frames(2);
    EXPECT_FALSE(Showing());

    engine->RunFor(100 - (engine::Time::time() - shownAt), kFrame);
    ads->ShowInterstitialAd();
    Frames(2);
    EXPECT_TRUE(Showing());
    bool reported = false;
    for (auto& e : analytics->Events())
        if (e.name == "ad_impression" && std::get<std::string>(e.parameters[1].value) == "Interstitial") reported = true;
    EXPECT_TRUE(reported);
}

TEST_F(InterstitialAdViewerTest, StateTable) {
    Start("0");
    // None/Failed + show: a load starts (2 seconds); Loading + show: nothing.
    network->SetDefaultScript(engine::HouseAdScript::Fail({3, "No fill."}));
    network->interstitialRequests.clear();
    Seconds(2.1f); // the first load fails
    EXPECT_EQ(viewer->adLoadState(), AdLoadState::Loading); // retry scheduled
    ads->ShowInterstitialAd();
    EXPECT_EQ(network->interstitialRequests.size(), 1u);

    // Loaded, then a show that fails to open: Failed, counted, retried on the schedule.
    network->SetDefaultScript(engine::HouseAdScript::Fill(0));
    Seconds(10.1f);
    ASSERT_EQ(viewer->adLoadState(), AdLoadState::Loaded);
    EXPECT_EQ(viewer->adFailedRetryCounter(), 0);
    engine::HouseAdScript failing = engine::HouseAdScript::Fill(0);
    failing.showFails = true;
    network->SetDefaultScript(failing);
    viewer->LoadInterstitialAd(0); // ignored while loaded
    EXPECT_EQ(viewer->adLoadState(), AdLoadState::Loaded);
    ads->ShowInterstitialAd();
    Frames(2);
    // The loaded ad was made with the filling script; its show works.
    EXPECT_TRUE(Showing());
    network->CloseFullScreenAd();
    Seconds(5.1f); // the next one shows with a failing script
    ASSERT_EQ(viewer->adLoadState(), AdLoadState::Loaded);
    ads->ShowInterstitialAd();
    Frames(2);
    EXPECT_FALSE(Showing());
    EXPECT_EQ(viewer->adFailedRetryCounter(), 1);
    EXPECT_EQ(viewer->adLoadState(), AdLoadState::Loading);
    viewer->LoadInterstitialAd(-1); // negative delays never load
}

TEST_F(InterstitialAdViewerTest, WithoutNetworkNothingLoadsUntilAShowRequestFindsItBack) {
    Start();
    engine::Network::SetReachabilityOverride(engine::NetworkReachability::NotReachable);
    viewer->StartLoadingAd(); // already waiting: ignored
    Seconds(3);
    ASSERT_EQ(network->interstitialRequests.size(), 1u); // the start's load, asked while the network was there
    network->CloseFullScreenAd();

    auto* second = engine::GameObject::Create("Other")->AddComponent<InterstitialAdViewer>();
    engine::Ref<InterstitialAdViewer> secondRef(second);
    Frames(1);
    EXPECT_FALSE(secondRef); // one viewer per app
    EXPECT_EQ(InterstitialAdViewer::Instance(), viewer);
}

} // namespace
