/*
 * Drives a remote configuration client through scripted web answers and local files, checking what
 * its getters return and what its status reports. A value passes through two stages: a fetch
 * stores a document, and only activation lets the getters see it, with defaults filling the keys
 * it lacks. Fetch, activation and defaults all return tasks that finish on other threads, so a
 * test waits for each one before it starts the next or reads a result. Failures appear as faulted
 * tasks and in the status record, while the values already in use stay as they were.
 */
#include "engine/core/Log.h"
#include "engine/platform/AppConfig.h"
#include "engine/platform/Files.h"
#include "engine/services/RemoteConfig.h"
#include "engine/services/SharedValue.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace engine;

namespace {

// The query carries a marker that the failure test searches for in the log; only the scheme and
// host may appear there.
constexpr const char* kUrl = "https://config.example/app/doc.json?key=private-token";

// The fetcher is a fixture member and so outlives the clients that tests hold in local variables.
// Answers are queued with Push before the fetch that is to use them.
class RemoteConfigTest : public ::testing::Test {
protected:
    void SetUp() override { AppConfig::LoadFromText("{}"); }
    void TearDown() override { AppConfig::Clear(); }

    std::unique_ptr<LocalRemoteConfig> Make(double timeout = 5) {
        LocalRemoteConfig::Options o;
        o.source = kUrl;
        o.timeoutSeconds = timeout;
        return std::make_unique<LocalRemoteConfig>(o, web.AsFetcher());
    }
    // Runs a task to its end; bounded, since the work is on other threads.
    template <class T>
    static void Finish(const Task<T>& t) {
        // A failed ASSERT returns from this helper only, not from the calling test, which goes on
        // to its own checks.
        ASSERT_TRUE(t.Wait(5));
    }
    ScriptedFetcher web;
};

TEST_F(RemoteConfigTest, FetchedValuesBecomeActiveAndDefaultsFillTheGaps) {
    auto config = Make();
    Finish(config->SetDefaultsAsync({{"CountryCheck", false}, {"interstitial_timer", std::string("90")}}));
    web.Push(ScriptedFetcher::Ok(R"({"interstitial_timer": "120", "onboarding_style": "Cards", "ratio": 0.5, "n": 7})"));

    // Before activation getters still answer defaults.
    auto fetch = config->FetchAsync(0);
    Finish(fetch);
    EXPECT_TRUE(fetch.IsCompletedSuccessfully());
    EXPECT_EQ(config->GetString("interstitial_timer"), "90");

    auto activate = config->ActivateAsync();
    Finish(activate);
    EXPECT_TRUE(activate.Result());

    struct Row {
        const char* key;
        std::string text;
        ConfigValueSource source;
    };
    // "onboarding" is in neither the document nor the defaults, so it gives empty text from the
    // Static source; the similar "onboarding_style" must not match it. A default given as a bool
    // reads back as the text "false".
    for (const Row& r : {Row{"interstitial_timer", "120", ConfigValueSource::Remote},
                         Row{"onboarding_style", "Cards", ConfigValueSource::Remote},
                         Row{"CountryCheck", "false", ConfigValueSource::Default},
                         Row{"onboarding", "", ConfigValueSource::Static}}) {
        auto v = config->GetValue(r.key);
        EXPECT_EQ(v.text, r.text) << r.key;
        EXPECT_EQ(v.source, r.source) << r.key;
    }
    // Getters convert from text: the string "120" reads as the number 120, while "Cards" is no
    // number and gives 0 rather than an error.
    EXPECT_DOUBLE_EQ(config->GetDouble("interstitial_timer"), 120);
    EXPECT_DOUBLE_EQ(config->GetDouble("ratio"), 0.5);
    EXPECT_EQ(config->GetLong("n"), 7);
    EXPECT_FALSE(config->GetBool("CountryCheck"));
    EXPECT_FALSE(config->GetBool("onboarding")); // the service's empty value
    EXPECT_EQ(config->GetDouble("onboarding_style"), 0);

    auto info = config->Info();
    EXPECT_EQ(info.lastFetchStatus, LastFetchStatus::Success);
    EXPECT_GT(info.fetchTimeMs, 0);
    // A second activation of the same document changes nothing.
    auto again = config->ActivateAsync();
    Finish(again);
    // False means that nothing changed, not that activation failed: the task itself still
    // completes.
    EXPECT_FALSE(again.Result());
}

TEST_F(RemoteConfigTest, FailedFetchesKeepDefaultsAndSayWhy) {
    struct Case {
        const char* name;
        ScriptedFetcher::Answer answer;
        FetchFailureReason reason;
    };
    std::vector<Case> cases = {
        {"no connection", ScriptedFetcher::Failure("could not resolve host"), FetchFailureReason::Error},
        {"server error", ScriptedFetcher::Status(500), FetchFailureReason::Error},
        {"time-out", ScriptedFetcher::TimedOut(), FetchFailureReason::Error},
        {"malformed body", ScriptedFetcher::Ok("{\"interstitial_timer\": "), FetchFailureReason::Error},
        {"not an object", ScriptedFetcher::Ok("[\"interstitial_timer\"]"), FetchFailureReason::Error},
        {"throttled", ScriptedFetcher::Status(429), FetchFailureReason::Throttled},
    };
    // A new client for each row keeps one row's status, above all the throttling of the last one,
    // from reaching another. The fetcher is shared, but each row pushes one answer and fetches
    // once.
    for (auto& c : cases) {
        auto config = Make();
        Finish(config->SetDefaultsAsync({{"interstitial_timer", std::string("90")}}));
        web.Push(c.answer);
        LogCapture log;
        auto fetch = config->FetchAsync(0);
        Finish(fetch);
        EXPECT_TRUE(fetch.IsFaulted()) << c.name;
        auto info = config->Info();
        EXPECT_EQ(info.lastFetchStatus, LastFetchStatus::Failure) << c.name;
        EXPECT_EQ(info.lastFetchFailureReason, c.reason) << c.name;
        // The fetch time belongs to the last successful fetch, so a client that has only failed
        // still reports 0.
        EXPECT_EQ(info.fetchTimeMs, 0) << c.name;
        // Activating after a failed fetch has no document to apply, so the default stays in force
        // and keeps its Default source.
        Finish(config->ActivateAsync());
        EXPECT_EQ(config->GetString("interstitial_timer"), "90") << c.name;
        EXPECT_EQ(config->GetValue("interstitial_timer").source, ConfigValueSource::Default) << c.name;
        EXPECT_TRUE(log.Contains("Remote configuration fetch from https://config.example failed")) << c.name;
        // The path and query of the address may hold a key: never logged.
        for (auto& line : log.Lines()) EXPECT_EQ(line.find("private-token"), std::string::npos) << line;
    }
}

TEST_F(RemoteConfigTest, ThrottlingRefusesTheNextFetchWithoutAsking) {
    auto config = Make();
    web.Push(ScriptedFetcher::Status(429));
    Finish(config->FetchAsync(0));
    auto info = config->Info();
    EXPECT_GT(info.throttledEndTimeMs, 0);
    EXPECT_NE(ConfigInfo::TimeText(info.throttledEndTimeMs), "never");

    // The 429 answer opened a throttling period. This call fails inside it without reaching the
    // fetcher, even with a maximum age of 0, so the list of asked addresses stays at one.
    auto second = config->FetchAsync(0);
    Finish(second);
    EXPECT_TRUE(second.IsFaulted());
    EXPECT_EQ(config->Info().lastFetchFailureReason, FetchFailureReason::Throttled);
    EXPECT_EQ(web.Urls().size(), 1u);
}

TEST_F(RemoteConfigTest, AFetcherThatNeverAnswersTimesOut) {
    // The limit is 0.05 s, far below the 5 s that Finish allows, so the client's own time-out ends
    // the task.
    auto config = Make(0.05);
    web.Push(ScriptedFetcher::Never());
    auto fetch = config->FetchAsync(0);
    // The status is already Pending when FetchAsync returns, before any answer exists.
    EXPECT_EQ(config->Info().lastFetchStatus, LastFetchStatus::Pending);
    Finish(fetch);
    EXPECT_TRUE(fetch.IsFaulted());
    EXPECT_EQ(config->Info().lastFetchStatus, LastFetchStatus::Failure);
    // The late answer is ignored.
    web.Release({true, 200, R"({"k": "late"})", "", false});
    Finish(config->ActivateAsync());
    EXPECT_EQ(config->GetString("k"), "");
}

TEST_F(RemoteConfigTest, MaxAgeServesAYoungDocumentWithoutFetching) {
    auto config = Make();
    web.Push(ScriptedFetcher::Ok(R"({"k": "1"})"));
    // Used once the pushed answer is spent, so the value of "k" tells which request a document
    // came from.
    web.SetFallback(ScriptedFetcher::Ok(R"({"k": "2"})"));
    Finish(config->FetchAsync(0));
    // The argument is the greatest acceptable age in seconds. The document just fetched is well
    // under 3600 s old, so the task completes without a request; 0 below accepts no stored
    // document and asks again.
    Finish(config->FetchAsync(3600));
    EXPECT_EQ(web.Urls().size(), 1u);
    Finish(config->FetchAsync(0));
    EXPECT_EQ(web.Urls().size(), 2u);
    Finish(config->ActivateAsync());
    EXPECT_EQ(config->GetString("k"), "2");
}

TEST_F(RemoteConfigTest, ReadsAFileSourceAndTheEntriesForm) {
    testing_support::TempDir dir;
    // The values may sit under an "entries" object instead of at the top level. The text "true" is
    // then read as a bool by GetBool.
    ASSERT_TRUE(Files::WriteTextAtomic(dir / "remote.json", R"({"entries": {"CountryCheck": "true", "mrec_exithandler": "popup"}})"));
    LocalRemoteConfig::Options o;
    o.source = "file://" + (dir / "remote.json");
    LocalRemoteConfig config(o);
    Finish(config.FetchAsync(0));
    Finish(config.ActivateAsync());
    EXPECT_TRUE(config.GetBool("CountryCheck"));
    EXPECT_EQ(config.GetString("mrec_exithandler"), "popup");

    // This source is a plain path without the file prefix. A missing file faults the task just as
    // a failed web request does.
    o.source = dir / "missing.json";
    LocalRemoteConfig missing(o);
    auto fetch = missing.FetchAsync(0);
    Finish(fetch);
    EXPECT_TRUE(fetch.IsFaulted());
}

TEST_F(RemoteConfigTest, WebSourceWithoutFetcherFailsCleanly) {
    LocalRemoteConfig::Options o;
    o.source = kUrl;
    LocalRemoteConfig config(o);
    LogCapture log;
    // Building a client without a fetcher is allowed, since file sources need none; the lack shows
    // only when a web source is fetched.
    auto fetch = config.FetchAsync(0);
    Finish(fetch);
    EXPECT_TRUE(fetch.IsFaulted());
    EXPECT_TRUE(log.Contains("no web fetcher"));
}

// The start-up chain as app code writes it: each step is the continuation of the previous one,
// off the main thread, and the result is published for main-thread readers.
TEST_F(RemoteConfigTest, DefaultsFetchActivateChainRunsOffTheMainThread) {
    auto config = Make();
    web.Push(ScriptedFetcher::Ok(R"({"interstitial_timer": "120"})"));
    auto mainId = std::this_thread::get_id();
    // Each continuation adds 1 if it runs on the main thread, so 0 at the end covers all three
    // steps.
    std::atomic<int> onMain{0};
    std::atomic<bool> ready{false};
    SharedValue<std::string> timer(std::string("90"));
    auto* c = config.get();

    // The outer continuations finish before the tasks they start, so waiting on them would be too
    // early. This source is completed at the true end of the chain, on the failure path too; a
    // path that skipped it would hold the test for the full 5 s.
    TaskCompletionSource<void> finished;

    c->SetDefaultsAsync({{"CountryCheck", false}}).ContinueWith([&](Task<void>) {
        onMain += std::this_thread::get_id() == mainId;
        c->FetchAsync(0).ContinueWith([&](Task<void> fetch) {
            onMain += std::this_thread::get_id() == mainId;
            ready = true;
            if (!fetch.IsCompletedSuccessfully()) {
                finished.SetResult();
                return;
            }
            c->ActivateAsync().ContinueWith([&](Task<bool>) {
                onMain += std::this_thread::get_id() == mainId;
                // The value is published before the chain is marked finished, so the main thread,
                // once its wait returns, reads "120" and not the initial "90".
                timer = c->GetString("interstitial_timer");
                finished.SetResult();
            });
        });
    });
    ASSERT_TRUE(finished.GetTask().Wait(5));
    EXPECT_TRUE(ready.load());
    EXPECT_EQ(timer.Get(), "120");
    EXPECT_EQ(onMain.load(), 0);
}

TEST_F(RemoteConfigTest, SwitchedOffServiceFailsEveryFetch) {
    // Set before the client is made. The switch stops a fetch before the fetcher is asked, so the
    // address list stays empty and the task faults.
    AppConfig::Set("services.remoteConfig", false);
    auto config = Make();
    auto fetch = config->FetchAsync(0);
    Finish(fetch);
    EXPECT_TRUE(fetch.IsFaulted());
    EXPECT_TRUE(web.Urls().empty());
}

} // namespace
