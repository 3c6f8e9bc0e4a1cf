/*
 * Puts the house ad network through scripted loads, shows and consent flows and checks the events,
 * callbacks and visible ads that result. A test queues scripts, creates a banner or loads an
 * interstitial, attaches Watch to turn its events into log entries, and advances the engine,
 * because load results arrive on a later frame and not inside the call. Note, through which Watch
 * logs, also checks that the event came on the test's own thread. Other tests cover
 * initialization, privacy forms, destruction of the network, lost connectivity and the switch that
 * turns ads off.
 */
#include "engine/core/Engine.h"
#include "engine/platform/AppConfig.h"
#include "engine/services/HouseAdNetwork.h"
#include "engine/services/ServiceReachability.h"

#include <gtest/gtest.h>

#include <thread>

using namespace engine;

namespace {

constexpr float kFrame = 1.f / 60;

class HouseAdNetworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With auto close at 0, a full-screen ad stays up until the test closes it. The creative
        // names let a test check which one is shown.
        AppConfig::LoadFromText(R"({"ads": {"house": {"creatives": ["Balloons", "Farm"], "autoCloseSeconds": 0}}})");
        ads = std::make_unique<HouseAdNetwork>();
        // Unscripted loads fill without delay, but the result still waits for a frame, so one or
        // two frames are enough in the tests below.
        ads->SetDefaultScript(HouseAdScript::Fill(0));
    }
    void TearDown() override { AppConfig::Clear(); }
    // Records what happened, and fails if anything arrives off the main thread.
    void Note(const std::string& what) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread) << what;
        log.push_back(what);
    }
    void Watch(BannerView& b) {
        b.OnBannerAdLoaded.Add([this] { Note("loaded"); });
        b.OnBannerAdLoadFailed.Add([this](const AdError& e) { Note("failed:" + e.message); });
        b.OnAdImpressionRecorded.Add([this] { Note("impression"); });
        b.OnAdPaid.Add([this](const AdValue& v) { Note("paid:" + std::to_string(v.valueMicros) + v.currencyCode); });
        b.OnAdClicked.Add([this] { Note("clicked"); });
        b.OnAdFullScreenContentOpened.Add([this] { Note("opened"); });
        b.OnAdFullScreenContentClosed.Add([this] { Note("closed"); });
    }
    void Watch(InterstitialAd& ad) {
        ad.OnAdFullScreenContentOpened.Add([this] { Note("opened"); });
        ad.OnAdImpressionRecorded.Add([this] { Note("impression"); });
        ad.OnAdPaid.Add([this](const AdValue& v) { Note("paid:" + std::to_string(v.valueMicros)); });
        ad.OnAdClicked.Add([this] { Note("clicked"); });
        ad.OnAdFullScreenContentClosed.Add([this] { Note("closed"); });
        ad.OnAdFullScreenContentFailed.Add([this](const AdError& e) { Note("show failed:" + e.message); });
    }
    // Taken when the fixture is built, on the thread that runs the test; Note compares against it.
    std::thread::id mainThread = std::this_thread::get_id();
    // Declared before the network, so it is destroyed after it.
    Engine engine;
    std::unique_ptr<HouseAdNetwork> ads;
    std::vector<std::string> log;
};

TEST_F(HouseAdNetworkTest, ScriptedBannerFailureThenFillReachTheEventsOnLaterFrames) {
    // Scripts queued for a unit are used in order, one per load: the first load fails after 1.0 s
    // and the second fills after 0.5 s.
    ads->QueueLoad(HouseAdScript::Fail({3, "No fill."}, 1.0f), "banner-unit");
    HouseAdScript paid = HouseAdScript::Fill(0.5f);
    paid.paidMicros = 2500;
    paid.currency = "EUR";
    paid.adSources = {"First", "Second"};
    ads->QueueLoad(paid, "banner-unit");
    ads->SetPixelsPerPoint(3);

    auto banner = ads->CreateBannerView("banner-unit", AdSize::Banner(), AdPosition::Top);
    Watch(*banner);
    banner->LoadAd();
    // At 0.9 s the failure is not due yet; the next 0.2 s passes the 1.0 s mark.
    engine.RunFor(0.9f, kFrame);
    EXPECT_TRUE(log.empty());
    engine.RunFor(0.2f, kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"failed:No fill."}));
    EXPECT_TRUE(ads->VisibleAds().empty());

    banner->LoadAd();
    engine.RunFor(0.6f, kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"failed:No fill.", "loaded", "impression", "paid:2500EUR"}));
    auto response = banner->GetResponseInfo();
    // The two ad sources of the script give one adapter response each, in the same order.
    ASSERT_EQ(response.adapterResponses.size(), 2u);
    EXPECT_EQ(response.adapterResponses.back().adSourceName, "Second");
    // At 3 pixels per point, 150 pixels is a banner 50 points high.
    EXPECT_FLOAT_EQ(banner->GetHeightInPixels(), 150.f);

    auto visible = ads->VisibleAds();
    ASSERT_EQ(visible.size(), 1u);
    EXPECT_EQ(visible[0].creative, "Balloons");
    EXPECT_EQ(visible[0].position, AdPosition::Top);
    // The failed load counts as a request too.
    EXPECT_EQ(ads->LoadRequests(), 2);
}

TEST_F(HouseAdNetworkTest, HiddenViewsShowNothingAndPayOnlyOnceShown) {
    auto mrec = ads->CreateBannerView("mrec-unit", AdSize::MediumRectangle(), AdPosition::Top);
    Watch(*mrec);
    // Hidden before the load, the view still loads, but the impression and the payment wait until
    // Show.
    mrec->Hide();
    mrec->LoadAd();
    engine.RunFrames(2, kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"loaded"}));
    EXPECT_TRUE(ads->VisibleAds().empty());

    mrec->Show();
    engine.RunFrames(2, kFrame);
    // The default script sets no amount here, so the payment is the default of 1500 micros in USD.
    EXPECT_EQ(log, (std::vector<std::string>{"loaded", "impression", "paid:1500USD"}));
    ASSERT_EQ(ads->VisibleAds().size(), 1u);
    EXPECT_EQ(ads->VisibleAds()[0].size, AdSize::MediumRectangle());

    // Hiding and showing the same ad again is no new impression.
    mrec->Hide();
    mrec->Show();
    engine.RunFrames(2, kFrame);
    EXPECT_EQ(log.size(), 3u);

    // One click on a banner gives three events within a frame: clicked, then full-screen content
    // opened and closed. The first three log entries are skipped in the comparison.
    ads->ClickAd(ads->VisibleAds()[0].id);
    engine.RunFrames(1, kFrame);
    EXPECT_EQ(std::vector<std::string>(log.begin() + 3, log.end()), (std::vector<std::string>{"clicked", "opened", "closed"}));

    // A destroyed view leaves the screen and a load in flight never reports.
    mrec->LoadAd();
    mrec->Destroy();
    engine.RunFrames(3, kFrame);
    EXPECT_TRUE(ads->VisibleAds().empty());
    // Three entries from showing and three from the click: the load cut off by Destroy added none.
    EXPECT_EQ(log.size(), 6u);
}

TEST_F(HouseAdNetworkTest, InterstitialLoadShowAndCloseInOrder) {
    // Queued without a unit name, the script serves the next load of "inter-unit".
    ads->QueueLoad(HouseAdScript::Fail({2, "Network error."}, 0.2f));
    std::shared_ptr<InterstitialAd> ad;
    std::optional<AdError> error;
    int calls = 0;
    // Both results are overwritten on each callback, so after the second load the old error is
    // gone and ad holds the new interstitial.
    auto load = [&] {
        ads->LoadInterstitial("inter-unit", [&](std::shared_ptr<InterstitialAd> a, std::optional<AdError> e) {
            Note("load callback");
            ++calls;
            ad = a;
            error = e;
        });
    };
    load();
    engine.RunFor(0.25f, kFrame);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ad, nullptr);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->message, "Network error.");

    load();
    engine.RunFrames(1, kFrame);
    ASSERT_NE(ad, nullptr);
    EXPECT_FALSE(error.has_value());
    Watch(*ad);
    EXPECT_TRUE(ad->CanShowAd());
    // Drops the "load callback" entries, so that the offset of 3 used further down counts from
    // "opened".
    log.clear();
    ad->Show();
    // The ad is spent the moment Show is called, before any event has arrived.
    EXPECT_FALSE(ad->CanShowAd());
    EXPECT_TRUE(log.empty()); // events come on a later frame
    engine.RunFrames(1, kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"opened", "impression", "paid:1500"}));
    auto visible = ads->VisibleAds();
    ASSERT_EQ(visible.size(), 1u);
    EXPECT_TRUE(visible[0].fullScreen);

    ads->ClickAd(visible[0].id);
    ads->CloseFullScreenAd();
    // No frame is run here: both entries are in the log when the close returns. Unlike a banner's,
    // this click opens and closes nothing of its own.
    EXPECT_EQ(std::vector<std::string>(log.begin() + 3, log.end()), (std::vector<std::string>{"clicked", "closed"}));
    EXPECT_TRUE(ads->VisibleAds().empty());

    // An interstitial shows once.
    ad->Show();
    engine.RunFrames(1, kFrame);
    EXPECT_EQ(log.back(), "show failed:The ad has already been shown.");
}

TEST_F(HouseAdNetworkTest, ScriptedShowFailureAndAutoClose) {
    HouseAdScript broken = HouseAdScript::Fill(0);
    // The load itself succeeds; the failure comes at Show. Queued once, it applies to the first of
    // the two loads, and the second gets the default fill.
    broken.showFails = true;
    ads->QueueLoad(broken);
    ads->SetAutoCloseSeconds(2);
    std::vector<std::shared_ptr<InterstitialAd>> loaded;
    for (int i = 0; i < 2; ++i)
        ads->LoadInterstitial("inter-unit", [&](auto a, auto) { loaded.push_back(a); });
    engine.RunFrames(1, kFrame);
    ASSERT_EQ(loaded.size(), 2u);
    for (auto& a : loaded) Watch(*a);

    loaded[0]->Show();
    engine.RunFrames(1, kFrame);
    // A failed show records no opening, impression or payment.
    EXPECT_EQ(log, (std::vector<std::string>{"show failed:The ad failed to show."}));

    loaded[1]->Show();
    // At 1.5 s the ad is still up, so the payment is the last entry. Another 0.6 s passes the 2 s
    // limit and closes it.
    engine.RunFor(1.5f, kFrame);
    EXPECT_EQ(log.back(), "paid:1500");
    engine.RunFor(0.6f, kFrame);
    EXPECT_EQ(log.back(), "closed");
}

TEST_F(HouseAdNetworkTest, InitializationReportsAdaptersOnALaterFrame) {
    ads->SetAdapters({{"HouseAdapter", {AdapterState::Ready, "", 0}}, {"Other", {AdapterState::NotReady, "", 0}}});
    InitializationStatus status;
    int calls = 0;
    ads->SetRequestConfiguration({true, false, "G"});
    ads->Initialize([&](const InitializationStatus& s) {
        Note("init");
        status = s;
        ++calls;
    });
    EXPECT_FALSE(ads->IsInitialized());
    engine.RunFrames(1, kFrame);
    EXPECT_EQ(calls, 1);
    // Initialization completes although one adapter reports NotReady; the status just passes its
    // state on.
    EXPECT_TRUE(ads->IsInitialized());
    EXPECT_EQ(status["Other"].state, AdapterState::NotReady);
    EXPECT_TRUE(ads->GetRequestConfiguration().tagForChildDirectedTreatment);
}

TEST_F(HouseAdNetworkTest, ConsentFlowPaths) {
    // The expected list holds the callbacks in order, with "ok" for no error; canRequest is the
    // answer once the flow has ended.
    struct Case {
        const char* name;
        HouseAdNetwork::ConsentScript script;
        std::vector<std::string> expected;
        bool canRequest;
    };
    HouseAdNetwork::ConsentScript failing;
    failing.updateError = AdError{1, "Consent update failed", "consent"};
    HouseAdNetwork::ConsentScript form;
    form.formRequired = true;
    HouseAdNetwork::ConsentScript formError;
    formError.formRequired = true;
    formError.formError = AdError{5, "Form failed", "consent"};
    std::vector<Case> cases = {
        {"no form needed", {}, {"updated:ok", "dismissed:ok"}, true},
        {"update fails", failing, {"updated:Consent update failed"}, false},
        {"form shown and accepted", form, {"updated:ok", "dismissed:ok"}, true},
        {"form fails", formError, {"updated:ok", "dismissed:Form failed"}, false},
    };
    for (auto& c : cases) {
        // Consent is kept in the network, so each case gets a new one that starts out as Unknown.
        HouseAdNetwork network;
        network.SetConsentScript(c.script);
        network.SetAutoCloseSeconds(0);
        std::vector<std::string> seen;
        auto text = [](std::optional<AdError> e) { return e ? e->message : std::string("ok"); };
        EXPECT_EQ(network.GetPrivacyOptionsRequirementStatus(), PrivacyOptionsRequirementStatus::Unknown) << c.name;
        network.UpdateConsentInfo({false}, [&](std::optional<AdError> e) {
            seen.push_back("updated:" + text(e));
            // After a failed update the form is not asked for, so that case expects a single
            // entry.
            if (e) return;
            network.LoadAndShowConsentFormIfRequired([&](std::optional<AdError> e2) { seen.push_back("dismissed:" + text(e2)); });
        });
        engine.RunFrames(3, kFrame);
        // With auto close at 0 the form waits for the test. Ads may not be requested while it is
        // up, and accepting it allows them.
        if (network.ConsentFormShowing()) {
            EXPECT_FALSE(network.CanRequestAds()) << c.name;
            network.DismissConsentForm(true);
        }
        EXPECT_EQ(seen, c.expected) << c.name;
        EXPECT_EQ(network.CanRequestAds(), c.canRequest) << c.name;
    }
}

TEST_F(HouseAdNetworkTest, PrivacyOptionsFormAndAdInspector) {
    std::vector<std::string> seen;
    // Makes a callback that files its result under a label. The label pointer is captured by
    // value, because the parameter is gone when the callback runs.
    auto record = [&](const char* what) {
        return [&seen, what](std::optional<AdError> e) { seen.push_back(std::string(what) + (e ? ":error" : ":ok")); };
    };
    ads->ShowPrivacyOptionsForm(record("privacy before update"));
    // No callback is needed: the update still takes effect, and the requirement becomes known on
    // the next frame.
    ads->UpdateConsentInfo({false}, nullptr);
    engine.RunFrames(1, kFrame);
    EXPECT_EQ(ads->GetPrivacyOptionsRequirementStatus(), PrivacyOptionsRequirementStatus::Required);
    ads->ShowPrivacyOptionsForm(record("privacy"));
    EXPECT_TRUE(ads->PrivacyFormShowing());
    ads->DismissPrivacyForm();

    ads->OpenAdInspector(record("inspector off"));
    engine.RunFrames(1, kFrame);
    // The inspector opens only with this setting on; without it the callback above receives an
    // error.
    AppConfig::Set("developer.showAdInspector", true);
    ads->OpenAdInspector(record("inspector on"));
    EXPECT_TRUE(ads->AdInspectorOpen());
    ads->CloseAdInspector();
    EXPECT_EQ(seen, (std::vector<std::string>{"privacy before update:error", "privacy:ok", "inspector off:error", "inspector on:ok"}));
}

TEST_F(HouseAdNetworkTest, CallbacksOfADestroyedNetworkNeverRun) {
    bool called = false;
    ads->Initialize([&](const InitializationStatus&) { called = true; });
    // The initialization callback is still pending at this point, so destroying the network has to
    // cancel it.
    ads.reset();
    engine.RunFrames(2, kFrame);
    EXPECT_FALSE(called);
}

} // namespace

namespace {

TEST_F(HouseAdNetworkTest, LoadsFailWhileTheNetworkIsUnreachable) {
    bool online = false;
    // The check reads online by reference, so changing the variable later is enough to bring the
    // network back.
    ServiceReachability::Set([&] { return online; });
    auto banner = ads->CreateBannerView("banner-unit", AdSize::Banner(), AdPosition::Top);
    Watch(*banner);
    std::optional<AdError> interstitialError;
    banner->LoadAd();
    ads->LoadInterstitial("inter-unit", [&](auto, std::optional<AdError> e) { interstitialError = e; });
    engine.RunFrames(2, kFrame);
    // The interstitial's failure goes to its own callback and not to the log, which leaves the
    // banner's entry alone here.
    EXPECT_EQ(log, (std::vector<std::string>{"failed:Network error."}));
    ASSERT_TRUE(interstitialError.has_value());
    EXPECT_EQ(interstitialError->message, "Network error.");

    online = true;
    banner->LoadAd();
    engine.RunFrames(2, kFrame);
    EXPECT_EQ(log[1], "loaded");
    // The installed check refers to a local variable, so it is removed before the test returns.
    ServiceReachability::Set(nullptr);
}

} // namespace

namespace {

TEST_F(HouseAdNetworkTest, SwitchedOffAdsFailEveryLoad) {
    // The network already exists when the switch is turned off, and the load that follows is still
    // refused, with a null ad and an error on the next frame.
    AppConfig::Set("services.ads", false);
    std::optional<AdError> error;
    ads->LoadInterstitial("inter-unit", [&](auto ad, std::optional<AdError> e) {
        EXPECT_EQ(ad, nullptr);
        error = e;
    });
    engine.RunFrames(1, kFrame);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->message, "Ads are switched off.");
}

} // namespace
