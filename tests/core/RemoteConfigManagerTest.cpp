// Service start-up chain, the remote values it copies and the app flag derived from them.
#include "core/AppInfoHandler.h"
#include "core/RemoteConfigManager.h"
#include "core/ServicesInitHandler.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/AppConfig.h"
#include "engine/services/RemoteConfig.h"
#include "engine/services/ServicesCore.h"
#include "engine/services/TaskRunner.h"

#include <gtest/gtest.h>

#include <clocale>
#include <thread>

using namespace engine;

namespace {

// Gives each test an empty app config, available dependencies and one manager on its own object. A
// test then queues an answer on web(), calls UseService, starts the chain with
// ServicesInitHandler::Init and waits in WaitReady before reading values.
class RemoteConfigManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppConfig::LoadFromText("{}");
        ServicesCore::SetScriptedStatus(DependencyStatus::Available);
        manager = GameObject::Create("Services")->AddComponent<RemoteConfigManager>();
    }
    void TearDown() override {
        // Waits for worker tasks first, so that none is still using the service when it is taken
        // away. The service, scripted status and config are reached statically and would otherwise
        // carry over into the next test.
        TaskRunner::WaitIdle(5);
        RemoteConfigService::Set(nullptr);
        ServicesCore::SetScriptedStatus(std::nullopt);
        AppConfig::Clear();
    }
    // Binds the service to the fetcher that is current at this moment. NewFetcher must therefore
    // be called before this, or the service keeps asking the previous one.
    void UseService(double timeout = 5) {
        LocalRemoteConfig::Options o;
        o.source = "https://config.example/tinyvale.json";
        o.timeoutSeconds = timeout;
        RemoteConfigService::Set(std::make_shared<LocalRemoteConfig>(o, web().AsFetcher()));
    }
    // The chain runs on worker threads; this waits for it with a bounded real-time wait.
    bool WaitReady(double seconds = 5) {
        // Five seconds become 5000 turns of at least one millisecond each. The flag ends the loop
        // early; a chain that never finishes makes the function return false instead of hanging.
        for (int i = 0; i < seconds * 1000 && !manager->isServicesInitialized(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        TaskRunner::WaitIdle(5);
        return manager->isServicesInitialized();
    }
    // The values readers get when nothing usable was fetched. Several tests share them, so a
    // changed in-code default has to be changed here too.
    void ExpectDefaults() {
        EXPECT_FLOAT_EQ(manager->GetIntertime(), 90.f);
        EXPECT_EQ(manager->Getpopupstatus(), "popup_withmrec");
        EXPECT_FALSE(manager->IsCountryRussia());
        EXPECT_TRUE(manager->CanShowOnBoarding());
        EXPECT_EQ(manager->SelectionScreenLayout(), "FarmStyle");
        EXPECT_EQ(manager->GetDummyValue(), "dummy");
    }

    // Declared first, so it is built before the members below and destroyed after them. The
    // manager pointer further down doesn't own its component.
    Engine engine;
    // A case table starts each case on a fresh fetcher; old ones stay alive for late answers.
    std::vector<std::unique_ptr<ScriptedFetcher>> fetchers_ = [] {
        // Holding pointers keeps each fetcher at its address when the vector grows, so a service
        // bound to an older one stays valid. The lambda is needed because an initializer list
        // can't move unique_ptrs into the vector.
        std::vector<std::unique_ptr<ScriptedFetcher>> v;
        v.push_back(std::make_unique<ScriptedFetcher>());
        return v;
    }();
    ScriptedFetcher& web() { return *fetchers_.back(); }
    void NewFetcher() { fetchers_.push_back(std::make_unique<ScriptedFetcher>()); }
    RemoteConfigManager* manager = nullptr;
};

// However the fetch fails, the ready flag must still go up and the readers must answer with
// defaults; otherwise the app would wait for a service that isn't coming.
TEST_F(RemoteConfigManagerTest, FetchOutcomesLeaveEveryReaderWithAUsableValue) {
    struct Case {
        const char* name;
        ScriptedFetcher::Answer answer;
        // The time-out row uses 0.2 seconds because its answer is held back on purpose; the other
        // rows answer on their own and keep the roomy 5.
        double timeout;
        const char* logged;
    };
    const Case cases[] = {
        {"server error", ScriptedFetcher::Status(500), 5, "Fetch failed for unknown reason"},
        {"no network", ScriptedFetcher::Failure("could not resolve host"), 5, "Fetch encountered an error."},
        {"time-out", ScriptedFetcher::Never(), 0.2, "Fetch encountered an error."},
        {"throttled", ScriptedFetcher::Status(429), 5, "Fetch throttled until "},
        {"not a document", ScriptedFetcher::Ok("<html>"), 5, "Fetch encountered an error."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The chain runs once per manager, so each row needs a new one; with the old manager the
        // second Init would fetch nothing.
        DestroyImmediate(manager->gameObject());
        manager = GameObject::Create("Services")->AddComponent<RemoteConfigManager>();
        NewFetcher();
        web().Push(c.answer);
        UseService(c.timeout);
        LogCapture log;
        ServicesInitHandler::Init();
        ASSERT_TRUE(WaitReady());
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_FALSE(log.Contains("Remote data loaded and ready"));
        ExpectDefaults();
        // Answers the request that the time-out row left hanging, after the values have been
        // checked.
        web().Release(ScriptedFetcher::Failure("late").response);
    }
}

TEST_F(RemoteConfigManagerTest, ReadersSeeDefaultsBeforeTheFetchAndFetchedValuesOnceTheFlagIsUp) {
    // Holds the request open, and the 30 second limit keeps it from timing out while the defaults
    // are being checked.
    web().Push(ScriptedFetcher::Never());
    UseService(30);
    LogCapture log;
    ServicesInitHandler::Init();
    // While the document is on its way, the flag is down and readers get the in-code defaults.
    for (int i = 0; i < 5000 && web().Urls().empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(web().Urls().size(), 1u);
    engine.RunFrames(20, 1.f / 60);
    EXPECT_FALSE(manager->isServicesInitialized());
    ExpectDefaults();

    // The flag is raised only after the copy: whoever sees it up reads the fetched values.
    std::atomic<bool> stop{false};
    // Counts reads where the flag was up but the timer wasn't yet 120. Raising the flag before
    // copying would let the reader thread see the default of 90 and count it.
    std::atomic<int> staleReads{0};
    std::thread reader([&] {
        while (!stop) {
            if (manager->isServicesInitialized() && manager->GetIntertime() != 120.f) ++staleReads;
        }
    });
    // The timer comes as a string and the country check as a plain boolean, so both forms have to
    // be read.
    web().Release(ScriptedFetcher::Ok(R"({"interstitial_timer": "120", "CountryCheck": true,
                                       "mrec_exithandler": "popup_withoutmrec", "selection_screen_order": "1_0"})")
                    .response);
    // This is an EXPECT so that a failure still reaches the join below; destroying a thread that
    // is still joinable ends the whole test program.
    EXPECT_TRUE(WaitReady());
    stop = true;
    reader.join();
    EXPECT_EQ(staleReads, 0);
    EXPECT_FLOAT_EQ(manager->GetIntertime(), 120.f);
    EXPECT_TRUE(manager->IsCountryRussia());
    EXPECT_EQ(manager->Getpopupstatus(), "popup_withoutmrec");
    EXPECT_EQ(manager->GetIconOrder(), "1_0");

    // The chain in order, on the console.
    std::vector<std::string> expected = {"Service dependencies are available.", "Initialize remote config called",
                                         "RemoteConfig configured and ready!", "Fetching data...",
                                         "Fetch completed successfully!", "Remote data loaded and ready"};
    // Moves on only when a line holds the message expected next, so unrelated lines may come
    // between. A message that is missing or out of order leaves the index short of the list's
    // size, and its text is printed.
    size_t at = 0;
    for (const std::string& line : log.Lines())
        if (at < expected.size() && line.find(expected[at]) != std::string::npos) ++at;
    EXPECT_EQ(at, expected.size()) << "missing: " << (at < expected.size() ? expected[at] : "");
}

// Two kinds of bad timer are told apart. Empty text, words and negative numbers such as -5 fall
// back to 90, while 0 and 0.0001 are valid but too small and are raised to
// kMinInterstitialSeconds. A value of 30 passes unchanged. A blank popup name, even one made of
// spaces, counts as missing.
TEST_F(RemoteConfigManagerTest, KeysTheDocumentLacksOrCannotParseKeepTheirInCodeDefaults) {
    struct Case {
        const char* document;
        float seconds;
        bool onboarding;
        std::string popup;
    };
    const Case cases[] = {
        {R"({"DUMMY": "x"})", 90, true, "popup_withmrec"},
        {R"({"interstitial_timer": ""})", 90, true, "popup_withmrec"},
        {R"({"interstitial_timer": "soon"})", 90, true, "popup_withmrec"},
        {R"({"interstitial_timer": "-5"})", 90, true, "popup_withmrec"},
        {R"({"interstitial_timer": "45.5", "onboarding": false})", 45.5f, false, "popup_withmrec"},
        {R"({"interstitial_timer": 60, "mrec_exithandler": "no_popup"})", 60, true, "no_popup"},
        // An ad after every game is refused: the floor holds.
        {R"({"interstitial_timer": "0.0001"})", RemoteConfigManager::kMinInterstitialSeconds, true, "popup_withmrec"},
        {R"({"interstitial_timer": "0"})", RemoteConfigManager::kMinInterstitialSeconds, true, "popup_withmrec"},
        {R"({"interstitial_timer": "30"})", 30, true, "popup_withmrec"},
        {R"({"mrec_exithandler": ""})", 90, true, "popup_withmrec"},
        {R"({"mrec_exithandler": "  "})", 90, true, "popup_withmrec"},
        {R"({"mrec_exithandler": "popup_withoutmrec"})", 90, true, "popup_withoutmrec"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        DestroyImmediate(manager->gameObject());
        manager = GameObject::Create("Services")->AddComponent<RemoteConfigManager>();
        // All rows share one fetcher: each queues a single answer and its chain takes it, so the
        // queue is empty again for the next row.
        web().Push(ScriptedFetcher::Ok(c.document));
        UseService();
        ServicesInitHandler::Init();
        ASSERT_TRUE(WaitReady());
        EXPECT_FLOAT_EQ(manager->GetIntertime(), c.seconds);
        EXPECT_EQ(manager->CanShowOnBoarding(), c.onboarding);
        EXPECT_EQ(manager->Getpopupstatus(), c.popup);
        EXPECT_FALSE(manager->IsCountryRussia()); // the registered default
        EXPECT_EQ(manager->SelectionScreenLayout(), "FarmStyle");
    }
}

TEST_F(RemoteConfigManagerTest, NumbersReadTheSameUnderAnyDeviceLocale) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because a later setlocale call may overwrite the text the returned pointer refers to.
    std::string saved = previous ? previous : "C";
    // A locale with a decimal comma, if the system has one; the reading must not change either way.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    EXPECT_EQ(ParseSeconds("12.5"), 12.5f);
    EXPECT_EQ(ParseSeconds(" 90 "), 90.f);
    // A decimal comma must be refused rather than read as 12, even where the device locale uses
    // it. Blanks around a number are accepted, but nan and inf aren't, although the C parsing
    // functions would take them.
    EXPECT_EQ(ParseSeconds("12,5"), std::nullopt);
    EXPECT_EQ(ParseSeconds(""), std::nullopt);
    EXPECT_EQ(ParseSeconds("nan"), std::nullopt);
    EXPECT_EQ(ParseSeconds("inf"), std::nullopt);
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST_F(RemoteConfigManagerTest, AFailedDependencyCheckStopsTheChainButTheAppGoesOnWithDefaults) {
    // With dependencies missing the chain ends before the fetch, so no address is requested. The
    // ready flag still goes up and the readers keep their defaults.
    ServicesCore::SetScriptedStatus(DependencyStatus::UnavailableMissing);
    UseService();
    LogCapture log;
    ServicesInitHandler::Init();
    ASSERT_TRUE(WaitReady());
    EXPECT_TRUE(log.Contains("UnavailableMissing"));
    EXPECT_FALSE(log.Contains("Fetching data..."));
    EXPECT_TRUE(web().Urls().empty());
    ExpectDefaults();
}

TEST_F(RemoteConfigManagerTest, TheChainRunsOncePerManagerAndNeedsOne) {
    // The fallback would answer any further request as well, so a second run would show up as a
    // count of 2 instead of stalling the test.
    web().SetFallback(ScriptedFetcher::Ok(R"({"interstitial_timer": "30"})"));
    UseService();
    ServicesInitHandler::Init();
    ServicesInitHandler::Init();
    ASSERT_TRUE(WaitReady());
    EXPECT_EQ(web().Urls().size(), 1u);

    DestroyImmediate(manager->gameObject());
    LogCapture log;
    // With no manager left, Init has nothing to start and says so in the log.
    ServicesInitHandler::Init();
    EXPECT_TRUE(log.Contains("no RemoteConfigManager"));
}

TEST_F(RemoteConfigManagerTest, TheCountryFlagIsWrittenOnEveryAsk) {
    web().Push(ScriptedFetcher::Ok(R"({"CountryCheck": "true"})"));
    UseService();
    LogCapture log;
    // Asked before the chain runs, the flag is false and logged once. The two later calls log
    // twice, which shows that the answer is written on each call and not just when it changes.
    EXPECT_FALSE(AppInfoHandler::IsCountryRussia());
    ServicesInitHandler::Init();
    ASSERT_TRUE(WaitReady());
    EXPECT_TRUE(AppInfoHandler::IsCountryRussia());
    EXPECT_TRUE(AppInfoHandler::IsCountryRussia());
    EXPECT_EQ(log.Count("AppInfoHandler.IsRussiaFalse"), 1);
    EXPECT_EQ(log.Count("AppInfoHandler.IsRussiaTrue"), 2);
    // The counts are checked before this point because the last call, made without a manager,
    // would otherwise be able to change them.
    DestroyImmediate(manager->gameObject());
    EXPECT_FALSE(AppInfoHandler::IsCountryRussia());
}

} // namespace
