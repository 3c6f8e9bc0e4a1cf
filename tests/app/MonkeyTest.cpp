/*
 * Tests the random-input monkey from its parts up to a complete run. The event generator and the
 * single watchers are fed made-up values first; then MonkeyWatch, which joins the watchers and
 * ties their findings to an event, reads a running app; last, RunMonkey plays the registered games
 * and the command line is parsed. An event is bracketed by BeginEvent and EndEvent, with frames
 * reported in between, and EndEvent returns false if a watcher objected. Failure text goes to
 * standard output, so those tests capture it and search for the message.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "../core/AppTestFixture.h"
#include "RyxBase/Samples/FrameworkSamples.h"
#include "RyxBase/Samples/TracingSamples.h"
#include "Tinyvale/Games/AllGames.h"
#include "app/src/Playground.h"
#include "app/src/Monkey.h"
#include "app/src/MonkeyEvents.h"
#include "app/src/MonkeyWatch.h"
#include "app/src/MonkeyWatchers.h"
#include "app/src/Options.h"
#include "core/SceneHandler.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/Settings.h"
#include "engine/render/Screen.h"
#include "shell/ShellScenes.h"
#include "utils/AssetCatalogHelper/AssetCatalogHelper.h"

using namespace tinyvale::program;
using apptest::kFrame;

namespace {

// The size matches the bounds checked below. With no targets given, no event can be an aimed one.
MonkeyScreen Screen(bool multiTouch, std::vector<engine::Vec2> targets = {}) {
    MonkeyScreen s;
    s.width = 640;
    s.height = 360;
    s.multiTouch = multiTouch;
    s.targets = std::move(targets);
    return s;
}

// A single generator makes the whole list, so an event depends on the seed and on its place in the
// sequence.
std::vector<MonkeyEvent> Generate(uint32_t seed, int n, const MonkeyScreen& screen) {
    MonkeyEventGenerator gen(seed);
    std::vector<MonkeyEvent> out;
    for (int i = 0; i < n; ++i) out.push_back(gen.Next(screen));
    return out;
}

// ---- The event generator ----

TEST(MonkeyEvents, TheSameSeedGivesTheSameEventsAndAnotherSeedOthers) {
    auto screen = Screen(true, {{100, 100}, {500, 300}});
    // The second list must match the first event by event, waits included. The third need not
    // differ everywhere, since two seeds can happen to give the same simple event at one place.
    auto a = Generate(42, 500, screen), b = Generate(42, 500, screen), c = Generate(43, 500, screen);
    int differing = 0;
    for (int i = 0; i < 500; ++i) {
        ASSERT_EQ(a[size_t(i)].Describe(), b[size_t(i)].Describe()) << "event " << i;
        EXPECT_EQ(a[size_t(i)].waitFrames, b[size_t(i)].waitFrames);
        differing += a[size_t(i)].Describe() != c[size_t(i)].Describe();
    }
    EXPECT_GT(differing, 400);
}

TEST(MonkeyEvents, EveryKindComesUpAndEveryTouchStaysOnScreenAndEnds) {
    // The first target lies 12 from the left edge and 20 from the far edge in y, so movements that
    // start there would easily leave the screen if their ends were not kept inside.
    std::vector<engine::Vec2> targets{{12, 340}, {320, 180}};
    auto events = Generate(7, 3000, Screen(true, targets));
    std::map<MonkeyEventKind, int> kinds;
    int aimed = 0, touches = 0;
    for (const auto& e : events) {
        kinds[e.kind]++;
        for (const auto& f : e.fingers) {
            for (engine::Vec2 p : {f.from, f.to}) {
                EXPECT_GE(p.x, 0.f);
                EXPECT_GE(p.y, 0.f);
                // The far edges are excluded: on a screen 640 wide the last valid position lies
                // just below 640.
                EXPECT_LT(p.x, 640.f);
                EXPECT_LT(p.y, 360.f);
            }
            EXPECT_GT(f.upFrame, f.downFrame); // every finger lifts again
        }
        if (!e.fingers.empty()) {
            ++touches;
            if (e.aimed) {
                ++aimed;
                // Aiming applies to the first finger, which must start exactly on a target;
                // further fingers are not checked against one.
                EXPECT_TRUE(e.fingers[0].from == targets[0] || e.fingers[0].from == targets[1]) << e.Describe();
            }
        }
        EXPECT_GE(e.waitFrames, 0);
    }
    // Each kind needs more than 30 of the 3000 events. A kind that did not come up reads as 0 from
    // the map and fails under its own name.
    for (auto kind : {MonkeyEventKind::Tap, MonkeyEventKind::Drag, MonkeyEventKind::LongPress, MonkeyEventKind::MultiTouch,
                      MonkeyEventKind::Back, MonkeyEventKind::FocusLoss, MonkeyEventKind::Tilt, MonkeyEventKind::Shake})
        EXPECT_GT(kinds[kind], 30) << MonkeyEventKindName(kind);
    EXPECT_GT(kinds[MonkeyEventKind::Tap], kinds[MonkeyEventKind::FocusLoss] * 5); // taps dominate
    // About half the touches aim at a target.
    EXPECT_GT(aimed, touches * 2 / 5);
    // Together with the line above this allows 40 to 60 percent: of 2000 touches, 801 to 1199
    // aimed ones would pass.
    EXPECT_LT(aimed, touches * 3 / 5);
}

TEST(MonkeyEvents, SeveralFingersOnlyWhereMultiTouchIsOn) {
    for (const auto& e : Generate(9, 2000, Screen(false))) {
        EXPECT_NE(e.kind, MonkeyEventKind::MultiTouch);
        EXPECT_LE(e.fingers.size(), 1u);
        EXPECT_FALSE(e.aimed); // nothing to aim at
    }
    int multi = 0;
    // Same seed and count as above, so the multi-touch flag is the one thing that differs.
    for (const auto& e : Generate(9, 2000, Screen(true)))
        if (e.kind == MonkeyEventKind::MultiTouch) {
            ++multi;
            EXPECT_GE(e.fingers.size(), 2u);
            EXPECT_LE(e.fingers.size(), 4u);
        }
    EXPECT_GT(multi, 50);
}

// ---- The watchers on their own ----

TEST(MonkeyWatchers, TouchBlockedLongerThanTenSecondsOutsideATransitionIsReportedOnce) {
    // A stretch of time during which both flags keep their values.
    struct Step {
        float seconds;
        bool blocked, transition;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int reports;
    };
    // The limit applies to one unbroken stretch. In the two cases with an interruption, touch is
    // blocked for 6 s on either side, 12 s in total, yet neither stretch reaches 10 s and nothing
    // is reported.
    const Case cases[] = {
        {"blocked 11 s", {{11, true, false}}, 1},
        {"blocked 9.5 s", {{9.5f, true, false}}, 0},
        {"blocked 30 s, said once", {{30, true, false}}, 1},
        {"blocked 11 s inside a transition", {{11, true, true}}, 0},
        {"a transition ends the stretch", {{6, true, false}, {1, true, true}, {6, true, false}}, 0},
        {"free touch ends the stretch", {{6, true, false}, {0.1f, false, false}, {6, true, false}}, 0},
        {"two stretches, two reports", {{11, true, false}, {1, false, false}, {11, true, false}}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new watch for each case, as it carries the running stretch and whether that was
        // already reported. The clock runs on across the steps of a case, and summing what Observe
        // returns shows a repeated report as a higher count.
        TouchBlockWatch watch;
        float now = 0;
        int reports = 0;
        for (const auto& s : c.steps)
            for (float t = 0; t < s.seconds; t += kFrame) reports += watch.Observe(now += kFrame, s.blocked, s.transition);
        EXPECT_EQ(reports, c.reports);
    }
}

TEST(MonkeyWatchers, ALinkNeedsAGatePassedInItsFrameOrTheSettingsPanel) {
    // Links and gates are running totals, not counts for the frame, so a row has meaning only next
    // to the one before it. The last field is the expected answer.
    struct Frame {
        size_t links;
        int gates;
        bool panel;
        bool ungated;
    };
    // Row by row: 0 to 1 links with gates still at 0 is reported; 1 to 2 links with 1 to 2 gates
    // is not. The third link comes with the panel open. The fourth comes as the panel closes and
    // is covered because it was open one frame earlier; the fifth has no such cover. Finally two
    // links, 5 to 7, are covered by one gate, 2 to 3.
    const std::vector<Frame> frames = {
        {0, 0, false, false}, {1, 0, false, true},  // a link with no gate
        {1, 1, false, false}, {2, 2, false, false}, // a gate that opens its link at once
        {2, 2, true, false},  {3, 2, true, false},  // the panel the gate opened
        {4, 2, false, false},                       // its button closed it in this frame
        {4, 2, false, false}, {5, 2, false, true},  // later, with nothing open
        {7, 3, false, false},                       // a gate in the same frame covers it
    };
    // One watch takes the rows in order, since it compares each with the last.
    LinkGateWatch watch;
    for (size_t i = 0; i < frames.size(); ++i)
        EXPECT_EQ(watch.Observe(frames[i].links, frames[i].gates, frames[i].panel), frames[i].ungated) << "frame " << i;
}

TEST(MonkeyWatchers, ObjectsThatPileUpAtTheSamePlaceAreReportedOncePerPlace) {
    // The allowance above the first count is 100 or half of that count, whichever is larger. For
    // main, first seen with 150, 250 passes and 251 is reported; for game, first seen with 1000,
    // 1500 passes and 1501 is reported.
    ObjectGrowthWatch watch;
    EXPECT_FALSE(watch.Observe("main", 150)); // the first visit sets the mark
    EXPECT_FALSE(watch.Observe("main", 250)); // within 100 more
    EXPECT_FALSE(watch.Observe("game", 1000));
    EXPECT_FALSE(watch.Observe("game", 1500)); // within half more
    // A lower count does not move the mark: FirstCount still gives 150 at the end.
    EXPECT_FALSE(watch.Observe("main", 120));
    EXPECT_TRUE(watch.Observe("main", 251));
    EXPECT_FALSE(watch.Observe("main", 400)); // said once
    EXPECT_TRUE(watch.Observe("game", 1501));
    EXPECT_EQ(watch.FirstCount("main"), 150u);
}

TEST(MonkeyWatchers, OnlyErrorsThatAreNotOutsideTroubleCountAsFailures) {
    // It has to exist before the messages are logged in order to collect them.
    FailureLogWatch watch;
    engine::Log::Error("A routine failed and was stopped: boom");
    engine::Log::Warning("a warning is not a failure");
    engine::Log::Info("nor is news");
    // Logged as an error, but an advert that does not load is outside trouble and is left out.
    engine::Log::Error("Banner view failed to load an ad with error : no fill");
    auto lines = watch.Take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "A routine failed and was stopped: boom");
    // Take() also empties the list, so a line is handed over once.
    EXPECT_TRUE(watch.Take().empty());
}

TEST(MonkeyWatchers, TheSummaryLineCountsPassedAndFailedEvents) {
    MonkeyTally tally;
    EXPECT_EQ(tally.Summary(), "0 passed, 0 failed");
    // True means the event failed: one of these four.
    for (bool failed : {false, true, false, false}) tally.Record(failed);
    EXPECT_EQ(tally.Summary(), "3 passed, 1 failed");
}

struct MonkeySettingsTest : apptest::SettingsFixture {};

TEST_F(MonkeySettingsTest, SentinelsReadBackUntilSomethingChangesThem) {
    SettingsSentinels sentinels(5);
    // Missing keys are no complaint until Write() has stored them.
    EXPECT_TRUE(sentinels.Verify().empty()); // nothing written yet
    sentinels.Write(0);
    EXPECT_TRUE(sentinels.Verify().empty());
    sentinels.Write(1);
    EXPECT_TRUE(sentinels.Verify().empty());
    struct Tamper {
        const char* key;
        void (*change)();
    };
    // Three ways to lose a value: another number, a deleted key, and a text replaced by an
    // integer.
    for (Tamper t : {Tamper{SettingsSentinels::kIntKey, [] { engine::Settings::SetInt(SettingsSentinels::kIntKey, 3); }},
                     Tamper{SettingsSentinels::kFloatKey, [] { engine::Settings::DeleteKey(SettingsSentinels::kFloatKey); }},
                     Tamper{SettingsSentinels::kStringKey, [] { engine::Settings::SetInt(SettingsSentinels::kStringKey, 1); }}}) {
        SCOPED_TRACE(t.key);
        // Writing again restores the three keys, so the single complaint expected below belongs to
        // the key changed in this round.
        sentinels.Write(2);
        t.change();
        auto why = sentinels.Verify();
        ASSERT_EQ(why.size(), 1u);
        EXPECT_NE(why[0].find(t.key), std::string::npos) << why[0];
    }
}

TEST_F(MonkeySettingsTest, TheAppsOwnRecordsMustStillParse) {
    EXPECT_TRUE(CheckStoredAppRecords().empty()); // none stored yet
    engine::Settings::SetString("AppOpenData", R"({"dailyData":[{"date":"2026-12-25","count":2}]})");
    engine::Settings::SetInt("OpenCount", 4);
    EXPECT_TRUE(CheckStoredAppRecords().empty());
    // The JSON breaks off inside its list and the count below is negative. Each is reported
    // separately, which gives two entries.
    engine::Settings::SetString("AppOpenData", "{\"dailyData\": [");
    engine::Settings::SetInt("OpenCount", -2);
    EXPECT_EQ(CheckStoredAppRecords().size(), 2u);
}

// ---- The watchers on a running app ----

struct MonkeyWatchTest : apptest::AppFixture {
    // Frames with the watch reading the app after each, as the monkey does.
    void Watched(MonkeyWatch& watch, float seconds) {
        for (float t = 0; t < seconds; t += kFrame) {
            engine->Step(kFrame);
            // A cost of 0.1 ms is far below the budgets used with this helper, so frame time
            // cannot be what fails an event here.
            watch.AfterFrame(0.1);
        }
    }
};

TEST_F(MonkeyWatchTest, TouchBlockedElevenSecondsOutsideATransitionFailsTheEventWithItsIndexAndSeed) {
    // The arguments are the seed and the frame budget in milliseconds; the seed is repeated in the
    // failure line so that the run can be played again.
    MonkeyWatch watch(77, 250);
    testing::internal::CaptureStdout();
    watch.BeginEvent(0, "Quiet");
    Watched(watch, 2);
    EXPECT_TRUE(watch.EndEvent());
    watch.BeginEvent(1, "Blocked");
    app->BlockTouch(true);
    Watched(watch, 11);
    EXPECT_FALSE(watch.EndEvent());
    // Touch is freed before the next event starts, which must then pass: one failure does not
    // carry over.
    app->BlockTouch(false);
    watch.BeginEvent(2, "Free again");
    Watched(watch, 1);
    EXPECT_TRUE(watch.EndEvent());
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("FAILED at event 1 (seed 77, screen Blocked): touch blocked for more than 10 s"), std::string::npos) << out;
    EXPECT_EQ(watch.tally().Summary(), "2 passed, 1 failed");
}

TEST_F(MonkeyWatchTest, ASceneThatNeverRevealsItselfFailsButItsTransitionIsNotABlockedScreen) {
    // The scene's builder is empty, so nothing in it announces that it is ready and the transition
    // stays open.
    engine::SceneManager::Register(1, "Shy", [] {});
    MonkeyWatch watch(3, 250);
    testing::internal::CaptureStdout();
    watch.BeginEvent(0, "Shy");
    app->SwitchSceneAndWait(GameScene::MainScreen);
    Watched(watch, 1.5f);
    // Without this check the test could go on with no reveal pending and prove nothing.
    ASSERT_TRUE(app->sceneHandler()->IsAwaitingReveal());
    // Two seconds beyond the timeout leave room for the message. The touch watch has to keep quiet
    // meanwhile, as this is still a transition.
    Watched(watch, KidsAppPlugin::SceneHandler::REVEAL_TIMEOUT + 2.f);
    EXPECT_FALSE(watch.EndEvent());
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("did not reveal itself"), std::string::npos) << out;
    EXPECT_EQ(out.find("touch blocked"), std::string::npos) << out;
}

TEST_F(MonkeyWatchTest, AFrameOverTheBudgetFailsTheEvent) {
    MonkeyWatch watch(1, 50);
    testing::internal::CaptureStdout();
    watch.BeginEvent(4, "Slow");
    engine->Step(kFrame);
    // The costs are handed in rather than measured, so the result does not depend on the machine:
    // 49 ms fits the 50 ms budget and 120 ms does not.
    watch.AfterFrame(49);
    watch.AfterFrame(120);
    EXPECT_FALSE(watch.EndEvent());
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("event 4 (seed 1, screen Slow): a frame took 120 ms of CPU time (budget 50 ms)"), std::string::npos) << out;
    // The slowest frame is the largest cost reported, here the larger of 49 and 120.
    EXPECT_DOUBLE_EQ(watch.slowestFrameMs(), 120);
}

TEST_F(MonkeyWatchTest, AFrameThatLoadsAScreenBehindATransitionGetsTheLoadBudget) {
    engine::SceneManager::Register(1, "Next", [] {});
    MonkeyWatch watch(5, 50);
    testing::internal::CaptureStdout();
    watch.BeginEvent(2, "Loading");
    app->SwitchSceneAndWait(GameScene::MainScreen);
    // BeforeFrame and AfterFrame enclose the step, so a screen loaded within it can be told from
    // an ordinary frame.
    watch.BeforeFrame();
    engine->Step(kFrame);
    watch.AfterFrame(150);  // within four times the budget
    watch.BeforeFrame();
    engine->Step(kFrame);
    // The loading budget is 4 x 50 = 200 ms. The 150 ms above would break the ordinary budget but
    // pass this one; 260 ms breaks both, and the message names the 200.
    watch.AfterFrame(260);
    EXPECT_FALSE(watch.EndEvent());
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.find("took 150 ms"), std::string::npos) << out;
    EXPECT_NE(out.find("a frame while loading took 260 ms of CPU time (budget 200 ms)"), std::string::npos) << out;
}

TEST_F(MonkeyWatchTest, ObjectsLeftBehindByEveryVisitFailTheEventThatFindsThem) {
    MonkeyWatch watch(2, 250);
    testing::internal::CaptureStdout();
    watch.BeginEvent(0, "Main");
    // The first arrival under this name sets the mark for later ones.
    watch.ArrivedAt("scene 1", engine::World::Current().ObjectCount());
    EXPECT_TRUE(watch.EndEvent());
    // What a screen that leaves a surviving object behind on each visit would do.
    for (int i = 0; i < 120; ++i) engine::DontDestroyOnLoad(engine::GameObject::Create("Leftover"));
    watch.BeginEvent(1, "Main");
    // The 120 objects left behind exceed the allowance of 100. Half of the first count would allow
    // more from 240 objects up, so the test counts on a small scene at the start.
    watch.ArrivedAt("scene 1", engine::World::Current().ObjectCount());
    EXPECT_FALSE(watch.EndEvent());
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("live objects on arriving at scene 1"), std::string::npos) << out;
}

TEST_F(MonkeyWatchTest, StoredSettingsThatNoLongerReadBackFailTheEventAndSurviveAReopenOtherwise) {
    MonkeyWatch watch(11, 250);
    testing::internal::CaptureStdout();
    watch.BeginEvent(0, "Main");
    watch.CheckSettings();
    // Whatever the first call stored must read back correctly in the second.
    watch.CheckSettings();
    EXPECT_TRUE(watch.EndEvent());
    watch.BeginEvent(1, "Main");
    watch.CheckSettingsSurviveReopen(); // saved, closed, opened again: still there
    EXPECT_TRUE(watch.EndEvent());
    watch.BeginEvent(2, "Main");
    // Overwrites one sentinel from outside the watch, so the failure names the text key alone.
    engine::Settings::SetString(SettingsSentinels::kStringKey, "lost");
    watch.CheckSettings();
    EXPECT_FALSE(watch.EndEvent());
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("FAILED at event 2 (seed 11, screen Main): stored settings read back: monkey.sentinel.text"),
              std::string::npos)
        << out;
    EXPECT_EQ(watch.tally().Summary(), "2 passed, 1 failed");
}

// ---- A whole run in-process, on the shipped data ----

struct MonkeyRunTest : apptest::SettingsFixture {
    // Rebuilt for each test, because a run leaves scenes and objects behind in it.
    std::unique_ptr<engine::Engine> engine;
    void SetUp() override {
        SettingsFixture::SetUp();
        engine = std::make_unique<engine::Engine>();
        engine::AudioSystem::Install(*engine);
        engine::Screen::SetResolution(320, 180);
        engine::AssetCatalog::Reset();
        // The games the program registers.
        RyxBase::Samples::RegisterFrameworkSamples();
        RyxBase::Samples::RegisterTracingSamples();
        RegisterPlayground();
        Tinyvale::Games::RegisterAllGames();
        RegisterShellScenes();
        // Loaded after the registrations, so that scene 0 and the games are known by the time the
        // first scene starts.
        engine::SceneManager::LoadSceneNow(0);
    }
    void TearDown() override {
        // The helper goes while the engine is still alive, and the catalogue is reset after the
        // engine has been destroyed.
        NUX::AssetCatalogHelper::AssetCatalogHelper::Shutdown();
        engine.reset();
        engine::AssetCatalog::Reset();
        SettingsFixture::TearDown();
    }
};

TEST_F(MonkeyRunTest, EveryStopGetsItsShareAndTheSummaryCountsEveryEvent) {
    MonkeyOptions o;
    o.events = 240;
    o.seed = 5;
    // Set very high so that a slow machine cannot fail an event; the test asks for no failures at
    // all.
    o.frameBudgetMs = 5000;
    testing::internal::CaptureStdout();
    MonkeyReport report = RunMonkey(*engine, o);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(report.tally.passed + report.tally.failed, 240);
    EXPECT_EQ(report.tally.failed, 0) << out;
    // The line breaks on both sides pin the whole line, so that 1240 passed, for example, would
    // not match.
    EXPECT_NE(out.find("\n240 passed, 0 failed\n"), std::string::npos) << out;

    std::set<std::string> games;
    bool mainScreen = false;
    for (const auto& s : report.stops) {
        // Stops without a game are plain screens, which the checks on scene numbers below deal
        // with.
        if (!s.game.empty()) games.insert(s.game);
        mainScreen = mainScreen || s.scene == 1;
        EXPECT_NE(s.scene, 0); // the first scene loads once
        EXPECT_NE(s.scene, 3); // the game screen is reached through its games
    }
    EXPECT_TRUE(mainScreen);
    ASSERT_FALSE(games.empty());
    EXPECT_TRUE(games.count("FrameworkSorterSample"));
    // Reaching a game is not enough: at least one event must have been played in it. The captured
    // output is added to help find out why one was not.
    for (const auto& g : games) EXPECT_GT(report.eventsByGame[g], 0) << g << " was not played\n" << out;
    EXPECT_GT(report.eventsByScreen["MainScreen"], 0);
    EXPECT_EQ(out.find("built games not reached"), std::string::npos);
}

TEST_F(MonkeyRunTest, AWatcherThatFailsEveryFrameFailsEveryEvent) {
    MonkeyOptions o;
    o.events = 12;
    o.frameBudgetMs = 0; // no frame is that fast
    testing::internal::CaptureStdout();
    MonkeyReport report = RunMonkey(*engine, o);
    std::string out = testing::internal::GetCapturedStdout();
    // An event counts as failed once, however many of its frames went over the budget.
    EXPECT_EQ(report.tally.failed, 12);
    EXPECT_NE(out.find("\n0 passed, 12 failed\n"), std::string::npos) << out;
}

// ---- The command line ----

TEST(MonkeyOptions, TheCommandLineTakesTheEventsAndTheFrameBudget) {
    std::string error;
    // The count of 8 passed below includes the program name, as argv does.
    const char* good[] = {"tinyvale", "--headless", "--monkey", "20000", "--seed", "9", "--frame-budget-ms", "400"};
    auto o = ParseOptions(8, good, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->monkeyEvents, 20000);
    EXPECT_EQ(o->seed, 9u);
    EXPECT_DOUBLE_EQ(o->frameBudgetMs, 400);
    // The arguments and a fragment that the error text must contain, so a case cannot pass by
    // being refused for a different reason.
    struct Bad {
        std::vector<const char*> args;
        const char* why;
    };
    for (const Bad& b : {Bad{{"tinyvale", "--monkey", "10"}, "only with --headless"},
                         Bad{{"tinyvale", "--headless", "--monkey", "0"}, "--monkey needs"},
                         Bad{{"tinyvale", "--headless", "--monkey"}, "needs a value"},
                         Bad{{"tinyvale", "--headless", "--monkey", "5", "--frame-budget-ms", "fast"}, "--frame-budget-ms needs"},
                         Bad{{"tinyvale", "--headless", "--draw-every", "0"}, "--draw-every needs"}}) {
        // Cleared so that a message left from the previous case cannot satisfy the search below.
        error.clear();
        EXPECT_FALSE(ParseOptions(int(b.args.size()), b.args.data(), error));
        EXPECT_NE(error.find(b.why), std::string::npos) << error;
    }
}

} // namespace
