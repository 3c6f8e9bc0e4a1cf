// The ads front end: start-up waits, route decision, consent, banner and medium rectangle.
#include "AdsTestFixture.h"
#include "core/BannerAdViewer.h"
#include "core/InterstitialAdViewer.h"
#include "core/MrecBannerAdViewer.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"

using namespace apptest;
using KidsAppPlugin::Scripts::AdsHandler;
using KidsAppPlugin::Scripts::BannerAdViewer;
using KidsAppPlugin::Scripts::BannerHeightInWorldUnits;
using KidsAppPlugin::Scripts::MrecBannerAdViewer;

namespace {

struct AdsHandlerTest : AdsFixture {
    // Banner and medium-rectangle requests.
    int BannerRequests() const { return network->LoadRequests() - static_cast<int>(network->interstitialRequests.size()); }
};

TEST_F(AdsHandlerTest, AdsStartOnlyOnceNetworkRemoteValuesAndDeviceInformationAreThere) {
    engine::Network::SetReachabilityOverride(engine::NetworkReachability::NotReachable);
    Seconds(1);
    ads->ShowBannerAd(); // ignored before the start, and not remembered
    EXPECT_FALSE(ads->IsNetworkFound());
    engine::Network::SetReachabilityOverride(engine::NetworkReachability::Reachable);
    Frames(2);
    EXPECT_TRUE(ads->IsNetworkFound());
    EXPECT_FALSE(ads->adsStarted());

    // The fields are set one by one here, not through ServicesReady, so that the missing device
    // information can be seen to hold the start back on its own.
    config->fields()->interstitial_timer = "30";
    config->fields()->isServicesInitialized = true;
    Seconds(1);
    EXPECT_FALSE(ads->adsStarted()); // still waiting for the device information
    app->isGotDeviceInfo = true;
    Frames(3);
    EXPECT_FALSE(ads->adsStarted()); // the 0.1-second pause
    Seconds(0.1f);
    EXPECT_TRUE(ads->adsStarted());
    EXPECT_FLOAT_EQ(ads->TimeBetweenInterstitialAdInSecs, 30.f);
    // The fixture sets MediationAds to true, yet the ad network route is taken: that setting alone
    // does not choose mediation.
    EXPECT_FALSE(ads->mediationRoute());
    ASSERT_NE(ads->bannerAdViewer(), nullptr);
    ASSERT_NE(ads->interstitialAdViewer(), nullptr);
    ASSERT_NE(ads->mrecBannerAdViewer(), nullptr);
    EXPECT_EQ(ads->bannerAdViewer()->bannerData().BannerADUnitId(), "unit-banner");
    EXPECT_EQ(ads->InterstitialADUnitId(), "unit-inter");
    EXPECT_EQ(ads->MrecBannerADUnitId(), "unit-mrec");
}

TEST_F(AdsHandlerTest, ConsentIsAskedAsForAChildAndTheNetworkStartsOnce) {
    engine::HouseAdNetwork::ConsentScript consent;
    consent.formRequired = true;
    // The script has to be in place before StartAds, which runs 0.3 seconds and so gets as far as
    // the open form.
    network->SetConsentScript(consent);
    StartAds();
    EXPECT_TRUE(network->ConsentFormShowing());
    EXPECT_FALSE(ads->IsInitialized());
    network->DismissConsentForm(true);
    Seconds(0.2f);
    EXPECT_TRUE(ads->IsInitialized());
    auto requestConfig = network->GetRequestConfiguration();
    EXPECT_TRUE(requestConfig.tagForUnderAgeOfConsent);
    EXPECT_TRUE(requestConfig.tagForChildDirectedTreatment);
    EXPECT_TRUE(network->RaisesEventsOnMainThread());
    // Counting the calls catches a second start, which IsInitialized alone would not show.
    EXPECT_EQ(network->InitializeCalls(), 1);
}

TEST_F(AdsHandlerTest, ANetworkWhoseConsentNeedsNoFormStartsOnceToo) {
    StartAds();
    Seconds(0.5f);
    EXPECT_TRUE(ads->IsInitialized());
    EXPECT_EQ(network->InitializeCalls(), 1);
}

TEST_F(AdsHandlerTest, AConsentFailureLeavesNoAdsAndNoCrash) {
    for (int failing = 0; failing < 2; ++failing) {
        SCOPED_TRACE(failing ? "form fails" : "update fails");
        engine::HouseAdNetwork::ConsentScript consent;
        if (failing == 0) consent.updateError = engine::AdError{7, "Consent service unavailable"};
        else {
            consent.formRequired = true;
            consent.formError = engine::AdError{8, "Form failed"};
        }
        network->SetConsentScript(consent);
        engine::LogCapture log;
        StartAds();
        if (failing == 1) network->DismissConsentForm(true);
        // Twenty seconds is longer than the ten-second load retry, so a retry that ignored the
        // missing consent would show up in the request count.
        Seconds(20);
        EXPECT_TRUE(log.Contains(failing ? "The consent form failed" : "Consent information could not be updated"));
        EXPECT_FALSE(ads->IsInitialized());
        EXPECT_EQ(network->InitializeCalls(), 0);
        EXPECT_EQ(BannerRequests(), 0);
        ads->ShowBannerAd();
        ads->ShowInterstitialAd();
        ads->ShowMrecBannerAd();
        Seconds(1);
        EXPECT_TRUE(network->VisibleAds().empty());
        if (failing == 0) {
            // The second pass needs a new network and ads object, or calls and state from the
            // first would be carried over. Nothing is rebuilt after the last pass, because gtest
            // runs TearDown itself.
            TearDown();
            SetUp();
        }
    }
}

TEST_F(AdsHandlerTest, TheBannerShowsAtTheTopAndItsHeightIsMeasuredInWorldUnits) {
    EXPECT_FLOAT_EQ(ads->GetGameBannerAdHeightInWorldUnits(), 0.f);
    engine::Screen::SetResolution(1080, 2400);
    network->SetPixelsPerPoint(3);
    // The one-second load delay leaves a gap to test: StartAds covers 0.3 seconds, so the height
    // is still 0 there, and 1.2 seconds more takes the banner past its load.
    network->QueueLoad(engine::HouseAdScript::Fill(1), "unit-banner");
    StartAds();
    EXPECT_FLOAT_EQ(ads->GetGameBannerAdHeightInWorldUnits(), 0.f); // not loaded yet
    Seconds(1.2f);
    auto banners = Visible(false);
    ASSERT_EQ(banners.size(), 1u); // the medium rectangle loads hidden
    EXPECT_EQ(banners[0].position, engine::AdPosition::Top);
    EXPECT_EQ(banners[0].unitId, "unit-banner");
    EXPECT_TRUE(ads->IsBannerAdShowing());
    // A standard banner is 50 points high, and at 3 pixels per point that is 150 pixels.
    EXPECT_FLOAT_EQ(ads->GetGameBannerAdHeight(), 150.f);
    // 150 of 2400 pixels is 0.0625 of the screen height; over a view 2 * 5.76 = 11.52 units high
    // that gives 0.72.
    EXPECT_NEAR(ads->GetGameBannerAdHeightInWorldUnits(), 0.72f, 1e-4f);
    EXPECT_FLOAT_EQ(BannerHeightInWorldUnits(150, 5.76f, 0), 0.f);

    ads->HideBannerAd();
    EXPECT_TRUE(Visible(false).empty());
    ads->OnApplicationFocus(true); // hidden stays hidden
    EXPECT_TRUE(Visible(false).empty());
    ads->ShowBannerAd();
    EXPECT_EQ(Visible(false).size(), 1u);
    // An impression was paid and reported.
    bool reported = false;
    // Parameter 1 is ad_format, so this search relies on the order in which ReportAdImpression
    // lists its parameters.
    for (auto& e : analytics->Events())
        if (e.name == "ad_impression" && std::get<std::string>(e.parameters[1].value) == "Banner") reported = true;
    EXPECT_TRUE(reported);
    // The resolution is shared by the whole test program, so it must not stay at this test's size
    // for the tests that follow.
    engine::Screen::SetResolution(1280, 720);
}

TEST_F(AdsHandlerTest, TheMediationRouteIsChosenOnceAndLeavesBannersOff) {
    // With MediationAds already true in the fixture, the country flag is what tips the decision to
    // mediation.
    StartAds("90", true);
    EXPECT_TRUE(ads->mediationRoute());
    EXPECT_TRUE(ads->IsNetworkFound());
    EXPECT_EQ(ads->bannerAdViewer(), nullptr);
    ASSERT_NE(ads->mediationAdViewer(), nullptr);
    EXPECT_TRUE(mediation->Validated());
    EXPECT_EQ(network->InitializeCalls(), 0);
    // There is no banner viewer on this route, so these calls must do nothing and the height must
    // read 0.
    ads->ShowBannerAd();
    ads->ShowMrecBannerAd();
    EXPECT_FLOAT_EQ(ads->GetGameBannerAdHeightInWorldUnits(), 0.f);
    EXPECT_TRUE(network->VisibleAds().empty());
    // A flag read differently later changes nothing.
    config->fields()->icCountryRussia = false;
    Seconds(1);
    EXPECT_TRUE(ads->mediationRoute());
}

TEST_F(AdsHandlerTest, ALateFlagFlipDoesNotSwitchTheAdNetworkRouteOff) {
    StartAds("90", false);
    Seconds(0.5f);
    // The flip comes after the decision. If hide and show read the flag afresh, they would pass
    // the loaded banner by, and it would stay on screen after HideBannerAd.
    config->fields()->icCountryRussia = true;
    ads->HideBannerAd();
    EXPECT_TRUE(Visible(false).empty());
    ads->ShowBannerAd();
    EXPECT_EQ(Visible(false).size(), 1u);
    EXPECT_FALSE(ads->mediationRoute());
}

TEST_F(AdsHandlerTest, TheMediumRectangleLoadsHiddenAndTellsTheAppObject) {
    int loadedCalls = 0;
    // The listener is added before the start, since the first load can finish within StartAds.
    app->AdMrecloaded.Add([&] { ++loadedCalls; });
    StartAds();
    Seconds(0.5f);
    EXPECT_EQ(loadedCalls, 1);
    EXPECT_TRUE(app->mrecloaded);
    EXPECT_TRUE(app->firstmrecloaded);
    EXPECT_FALSE(ads->IsMrecBannerAdShowing());
    ads->ShowMrecBannerAd();
    EXPECT_TRUE(ads->IsMrecBannerAdShowing());
    EXPECT_EQ(Visible(false).size(), 2u);

    // Destroy and load anew: hidden again, flags reset until the new one loads; a failure clears them.
    network->QueueLoad(engine::HouseAdScript::Fail({3, "No fill."}), "unit-mrec");
    ads->DestoryandloadMrecBanner();
    EXPECT_FALSE(app->mrecloaded);
    EXPECT_FALSE(app->firstmrecloaded);
    EXPECT_FALSE(ads->IsMrecBannerAdShowing());
    Seconds(0.5f);
    EXPECT_FALSE(app->mrecloaded);
    // The queued failure is used up by the reload, so the retry about ten seconds later gets the
    // default fill. A failed load does not raise the count, so it ends at 2 and not 3.
    Seconds(10);
    EXPECT_TRUE(app->mrecloaded);
    EXPECT_TRUE(app->firstmrecloaded);
    EXPECT_EQ(loadedCalls, 2);
}

TEST_F(AdsHandlerTest, OneLoadAtATimeAndOneNoNetworkLine) {
    StartAds();
    Seconds(0.5f);
    engine::Network::SetReachabilityOverride(engine::NetworkReachability::NotReachable);
    engine::LogCapture log;
    int before = BannerRequests();
    auto* mrec = ads->mrecBannerAdViewer();
    // Two starts while the network is away: one waiting routine, so one request once it is back.
    mrec->StartLoadingAd();
    mrec->StartLoadingAd();
    ads->LoadBannerAd();
    ads->LoadBannerAd();
    Seconds(3);
    EXPECT_EQ(log.Count("No Internet Connection"), 1);
    EXPECT_EQ(BannerRequests(), before);
    engine::Network::SetReachabilityOverride(engine::NetworkReachability::Reachable);
    Seconds(1);
    // One request for the medium rectangle and one for the banner, not one for each of the four
    // calls.
    EXPECT_EQ(BannerRequests(), before + 2);
}

TEST_F(AdsHandlerTest, ABannerLoadFailureRetriesTenSecondsLaterOnce) {
    network->QueueLoad(engine::HouseAdScript::Fail({3, "No fill."}), "unit-banner");
    StartAds();
    Seconds(0.2f);
    int after = BannerRequests();
    EXPECT_TRUE(Visible(false).empty());
    // The start pauses 0.1 seconds, so the failure comes between 0.1 and 0.5 seconds in, and the
    // retry between 10.1 and 10.5. Waiting 9.5 more reaches 10.0, just short of it; the next 0.6
    // goes past it.
    Seconds(9.5f);
    EXPECT_EQ(BannerRequests(), after);
    Seconds(0.6f);
    EXPECT_EQ(BannerRequests(), after + 1);
    EXPECT_EQ(Visible(false).size(), 1u);
}

TEST_F(AdsHandlerTest, ASecondAdsObjectGoesAwayAndTheFirstKeepsItsViewers) {
    StartAds();
    auto* second = engine::GameObject::Create("AdsObject2")->AddComponent<AdsHandler>();
    // The reference reads as empty once its object is destroyed, while the plain pointer would be
    // left dangling.
    engine::Ref<AdsHandler> secondRef(second);
    Frames(2);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(AdsHandler::Instance(), ads);
    EXPECT_NE(ads->bannerAdViewer(), nullptr);
}

TEST_F(AdsHandlerTest, WithInterstitialsSwitchedOffNoInterstitialIsAskedFor) {
    // Set before the start, where the route and its viewers are settled.
    ads->hasInterstitialAds = false;
    // An interval of 0 lets every show open an ad, so the switch alone explains why none appears.
    StartAds("0");
    Seconds(5);
    ads->ShowInterstitialAd();
    Seconds(1);
    EXPECT_EQ(ads->interstitialAdViewer(), nullptr);
    EXPECT_TRUE(network->interstitialRequests.empty());
    EXPECT_TRUE(Visible(true).empty());
}

} // namespace

namespace {

TEST(BannerAdData, SizesAndUnitIds) {
    using KidsAppPlugin::Scripts::BannerAdData;
    using KidsAppPlugin::Scripts::BannerAdSizeEnum;
    BannerAdData data;
    data.bannerAdId = "real";
    data.bannerAdTestId = "test";
    EXPECT_EQ(data.BannerADUnitId(), "real");
    data.useTestAd = true;
    EXPECT_EQ(data.BannerADUnitId(), "test");
    EXPECT_EQ(data.BannerAdSize(), engine::AdSize::Banner());
    data.bannerAdSize = BannerAdSizeEnum::MediumRectangle;
    EXPECT_EQ(data.BannerAdSize(), engine::AdSize::MediumRectangle());
    data.bannerAdSize = BannerAdSizeEnum::LeaderBoard;
    EXPECT_EQ(data.BannerAdSize(), engine::AdSize::Leaderboard());
    data.bannerAdSize = BannerAdSizeEnum::AdaptiveBanner;
    EXPECT_TRUE(data.BannerAdSize().adaptive);
    // Capture begins after the valid sizes, so the message can come from the unknown value and
    // nothing earlier.
    engine::LogCapture log;
    data.bannerAdSize = static_cast<BannerAdSizeEnum>(3);
    EXPECT_EQ(data.BannerAdSize(), engine::AdSize::Banner());
    EXPECT_TRUE(log.Contains("Ad Size Not Proper"));
}

} // namespace
