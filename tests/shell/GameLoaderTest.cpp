/*
 * Opens games in the host scene and checks what the loader does on the way in, during play and on
 * the way out. OpenGame loads the chosen template into scene 3, the loader starts its implementers
 * and then raises the revealed flag, and leaving returns to scene 1 after a short switch that
 * tests wait out with about two seconds. The loader's static fields, the probe records, the
 * analytics list and the ads are shared between steps, so a test clears the analytics after
 * opening when it wants just the leaving events. Ads must be started before the game opens.
 */
#include <gtest/gtest.h>

#include <set>

#include "ShellFixture.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundSynth.h"
#include "core/AudioHandler.h"
#include "RyxBase/Core/Scripts/IGameHandler.h"
#include "app/src/Playground.h"
#include "engine/platform/Links.h"
#include "core/ParentalGateHandler.h"

using namespace shelltest;

namespace {
// The host's state is read, not its pixels: one frame in five is drawn.
struct GameLoaderTest : ShellFixture {
    void SetUp() override {
        ShellFixture::SetUp();
        DrawOneFrameIn(5);
    }
};

// Looked up afresh on each call, so a loop that opens the screen several times keeps no pointer
// across a scene switch.
GameLoader* Host() { return GameLoader::Instance(); }
} // namespace

TEST_F(GameLoaderTest, OpeningAGameLoadsItRevealsTheScreenAndStartsEveryImplementerBeforeTheFlag) {
    StartAds();
    analytics->Clear();
    OpenGame(Game("ProbeGame", "TuneA|TuneB|TuneC", true));

    ASSERT_EQ(ActiveScene(), 3);
    auto* host = Host();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(GameLoader::GameName, "Probe");
    ASSERT_NE(host->gameRoot(), nullptr);
    EXPECT_EQ(host->gameRoot()->transform()->parent(), host->transform());
    EXPECT_EQ(host->gameRoot()->transform()->localPosition(), engine::Vec3(0, 0, 0));
    // Both implementers, in component order, each before the flag went up.
    EXPECT_EQ(g_probes.calls, (std::vector<std::string>{"start1", "start2"}));
    // Each probe noted the flag's value as it was started. Two false values show that both ran
    // before the reveal, which the check of the final flag alone could not tell.
    EXPECT_EQ(g_probes.revealedAtStart, (std::vector<bool>{false, false}));
    EXPECT_TRUE(GameLoader::IsGameSceneRevealed);
    EXPECT_FALSE(app->IsTouchEnabled());
    auto names = EventNames();
    auto opened = std::find(names.begin(), names.end(), "game_opened");
    auto open = std::find(names.begin(), names.end(), "game_open");
    ASSERT_NE(opened, names.end());
    ASSERT_NE(open, names.end());
    // Both iterators were checked against the end first, since a missing "game_open" would
    // otherwise compare as later and pass.
    EXPECT_LT(opened, open);
    // One of the three tunes plays.
    ASSERT_NE(host->clip, nullptr);
    EXPECT_EQ(Music()->clip(), host->clip);
    EXPECT_TRUE(Music()->isPlaying());
    EXPECT_TRUE(ads->IsBannerAdShowing());
    EXPECT_FALSE(host->gameMissing());
}

// Thirty openings give about ten picks for each of the three tunes. The floor of three leaves wide
// room for chance and still catches a tune that is hardly picked.
TEST_F(GameLoaderTest, EachTuneOfTheListIsPickedAboutAThirdOfTheTime) {
    SkipDrawing();
    std::map<std::string, int> picks;
    for (int i = 0; i < 30; ++i) {
        OpenGame(Game("QuietGame", "TuneA|TuneB|TuneC"));
        ASSERT_NE(Host()->clip, nullptr);
        ++picks[Host()->clip->name];
        Host()->Backbtn();
        // Lets the return to the main screen finish before the next opening.
        Seconds(2.f);
    }
    EXPECT_EQ(picks.size(), 3u);
    for (auto& [name, n] : picks) EXPECT_GE(n, 3) << name;
}

// "TuneB||TuneB" splits into three entries with an empty middle one, and the other two lists have
// one empty entry each. The pick varies, so each list is opened three times: if the blank in
// "TuneB|" were drawn half the time, it would escape notice in one run of three out of eight.
TEST_F(GameLoaderTest, EmptyEntriesOfTheTuneListAreSkippedNotMatchedToSomeClip) {
    for (const char* list : {"TuneB||TuneB", "TuneB|", "|TuneB"}) {
        SCOPED_TRACE(list);
        for (int i = 0; i < 3; ++i) {
            OpenGame(Game("QuietGame", list));
            ASSERT_NE(Host()->clip, nullptr);
            EXPECT_EQ(Host()->clip->name, "music_rowboat");
            Host()->Backbtn();
            Seconds(2.f);
        }
    }
}

TEST_F(GameLoaderTest, AGameWithoutMusicPausesTheMenuMusic) {
    OpenGame(Game("QuietGame"));
    EXPECT_EQ(Host()->clip, nullptr);
    EXPECT_FALSE(Music()->isPlaying());
}

TEST_F(GameLoaderTest, LeavingReportsStopsTheFirstImplementerRestoresMusicAndReturnsWithTheInterstitialWhenDue) {
    SkipDrawing();
    StartAds();
    OpenGame(Game("ProbeGame", "TuneA"));
    Host()->EnableMultiTouch();
    EXPECT_TRUE(engine::Input::multiTouchEnabled());
    // A hundred seconds passes the 90-second mark but not the 120-second one, so exactly one of
    // the two events may be sent.
    Seconds(100.f);
    analytics->Clear();

    Host()->Backbtn();
    EXPECT_EQ(g_probes.calls.back(), "stop1");
    // Only the first implementer gets a stop call, so a game with several must not count on the
    // others being told.
    EXPECT_EQ(std::count(g_probes.calls.begin(), g_probes.calls.end(), "stop2"), 0);
    EXPECT_FALSE(GameLoader::IsGameSceneRevealed);
    EXPECT_FALSE(engine::Input::multiTouchEnabled());
    EXPECT_EQ(GamesCounted(), 1);
    auto names = EventNames();
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names[0], "game_length");
    EXPECT_EQ(names[1], "gameplayed_for_90sec_or_more");
    EXPECT_FALSE(Sent("gameplayed_for_120sec_or_more"));
    EXPECT_EQ(Music()->clip(), app->commonSounds[0].audioClip);
    // Read straight after leaving, before time moves on and the scene switches.
    EXPECT_FALSE(Visible(true).empty()); // the interstitial is due after 100 s
    Seconds(2.f);
    EXPECT_EQ(ActiveScene(), 1);
    EXPECT_EQ(GameLoader::GameName, "Probe"); // the last game's name stays
}

// Thirty seconds is below the 90-second mark and too soon for an interstitial. Comparing the whole
// event list also fails on an unexpected extra event.
TEST_F(GameLoaderTest, LeavingEarlyReportsOnlyTheLengthAndShowsNoInterstitial) {
    StartAds();
    OpenGame(Game("QuietGame"));
    Seconds(30.f);
    analytics->Clear();
    Host()->Backbtn();
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"game_length"}));
    EXPECT_TRUE(Visible(true).empty());
}

// The back key works as a toggle here: it opens the popup when closed and closes it when open, and
// does not leave the game by itself. The pause on pointers is global input state, so staying and
// leaving must both release it, or the next screen would ignore touches.
TEST_F(GameLoaderTest, TheBackKeyOpensThePopupThenStaysThenOpensItAgain) {
    StartAds();
    OpenGame(Game("ProbeGame"));
    auto* host = Host();
    EXPECT_FALSE(engine::Input::pointersPaused());
    PressBack();
    EXPECT_TRUE(host->exitpopup->activeSelf());
    EXPECT_TRUE(host->background->activeSelf());
    EXPECT_FALSE(host->back->activeSelf());
    EXPECT_TRUE(ads->IsMrecBannerAdShowing());
    // Play is paused while the popup shows, for whatever game runs.
    EXPECT_TRUE(engine::Input::pointersPaused());
    PressBack();
    EXPECT_FALSE(host->exitpopup->activeSelf());
    EXPECT_TRUE(host->back->activeSelf());
    EXPECT_FALSE(ads->IsMrecBannerAdShowing());
    EXPECT_FALSE(engine::Input::pointersPaused());
    PressBack();
    EXPECT_TRUE(host->exitpopup->activeSelf());
    EXPECT_EQ(ActiveScene(), 3);

    host->ConfirmExit();
    EXPECT_FALSE(host->exitpopup->activeSelf());
    EXPECT_FALSE(engine::Input::pointersPaused());
    Seconds(2.f);
    EXPECT_EQ(ActiveScene(), 1);
}

TEST_F(GameLoaderTest, BackLeavesAtOnceWhenTheRemoteModeOrTheMediationRouteSaySo) {
    struct Case {
        const char* mode;
        bool mediation;
    };
    // The first case leaves through the mode alone. The second sets a mode that would show the
    // popup, so leaving at once can come only from the mediation flag. Both fields are written in
    // each round, so nothing carries over from the round before.
    for (Case c : {Case{"popup_off", false}, Case{"popup_withmrec", true}}) {
        SCOPED_TRACE(c.mode);
        config->fields()->popup_status = std::string(c.mode);
        config->fields()->icCountryRussia = c.mediation;
        OpenGame(Game("QuietGame"));
        analytics->Clear();
        PressBack();
        EXPECT_FALSE(Host()->exitpopup->activeSelf());
        EXPECT_TRUE(Sent("game_length"));
        Seconds(2.f);
        EXPECT_EQ(ActiveScene(), 1);
    }
}

TEST_F(GameLoaderTest, ThePopupShowsThePromotedAppsUntilAMediumRectangleLoads) {
    OpenGame(Game("QuietGame"));
    // Puts the app back in the state where no medium rectangle has loaded yet, whatever happened
    // earlier. The load is then announced by hand through the event.
    app->firstmrecloaded = false;
    Host()->OnBackClicked();
    EXPECT_TRUE(Host()->moreapp->activeSelf());
    engine::LogCapture log;
    app->AdMrecloaded.Invoke();
    EXPECT_FALSE(Host()->moreapp->activeSelf());
    EXPECT_TRUE(log.Contains("Game Started! and more apps loaded!"));
    // With the popup closed a load changes nothing.
    Host()->WaitinGame();
    log.Clear();
    app->AdMrecloaded.Invoke();
    EXPECT_FALSE(log.Contains("Game Started!"));
}

TEST_F(GameLoaderTest, ThePopupsAdAreaQuestionAndButtonsSitInsideItWithoutOverlapping) {
    OpenGame(Game("QuietGame"));
    auto* popup = Host()->exitpopup.get();
    ASSERT_NE(popup, nullptr);
    struct Box {
        float x0, y0, x1, y1;
    };
    // Takes corners 0 and 2, which lie diagonally opposite, as the lowest and highest x and y.
    // That holds for a rectangle that is not rotated.
    auto boxOf = [](engine::Transform* t) {
        engine::Vec3 c[4];
        dynamic_cast<engine::ui::RectTransform*>(t)->GetWorldCorners(c);
        return Box{c[0].x, c[0].y, c[2].x, c[2].y};
    };
    const Box outer = boxOf(popup->transform());
    std::vector<Box> parts;
    for (const char* name : {"AdArea", "Question", "StayButton", "LeaveButton"}) {
        auto* part = popup->transform()->Find(name);
        ASSERT_NE(part, nullptr) << name;
        parts.push_back(boxOf(part));
        const Box& b = parts.back();
        EXPECT_TRUE(b.x0 >= outer.x0 && b.y0 >= outer.y0 && b.x1 <= outer.x1 && b.y1 <= outer.y1) << name;
    }
    // Starting j after i compares each pair once, six pairs for the four parts. Two boxes are
    // apart when one ends before the other begins on either axis, and touching edges pass: x from
    // 0 to 10 beside x from 10 to 20 is no overlap.
    for (size_t i = 0; i < parts.size(); ++i)
        for (size_t j = i + 1; j < parts.size(); ++j) {
            const Box &a = parts[i], &b = parts[j];
            EXPECT_TRUE(a.x1 <= b.x0 || b.x1 <= a.x0 || a.y1 <= b.y0 || b.y1 <= a.y0) << i << " overlaps " << j;
        }
}

TEST_F(GameLoaderTest, PromotedAppButtonsOpenTheirStoreLinksAndTheStaticOnesKeepTheirOrder) {
    OpenGame(Game("QuietGame"));
    auto data = Host()->moreAppsExitGameDataSo;
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(Host()->staticMoreAppButtons.size(), data->staticMoreAppsData.size());
    // There may be more promoted apps than buttons to show them, but a button without an app
    // behind it would have no link to open.
    ASSERT_LE(Host()->dynamicMoreAppButtons.size(), data->dynamicMoreAppsData.size());
    std::set<std::string> dynamicLinks;
    for (auto& a : data->dynamicMoreAppsData) dynamicLinks.insert(a.gpLink);
    EXPECT_EQ(dynamicLinks.size(), data->dynamicMoreAppsData.size());
    EXPECT_EQ(data->staticMoreAppsData[0].gpLink, DefaultMoreAppsExitGameData()->staticMoreAppsData[0].gpLink);
    for (auto& b : Host()->dynamicMoreAppButtons) EXPECT_GT(b->onClick.Count(), 0);

    // A tap asks the parental gate first; the store page opens only once it is passed.
    engine::Links::SetHeadless(true);
    // Empties the list of opened links, so that the later count of one covers this tap alone.
    engine::Links::ClearOpenedInHeadless();
    auto* gate = app->parentalGateHandler();
    ASSERT_NE(gate, nullptr);
    // Fixes the year the gate works with, so the typed 1990 means 36 years whenever the test runs.
    gate->currentYear = [] { return 2026; };
    Host()->staticMoreAppButtons[0]->onClick.Invoke();
    Seconds(1.f);
    EXPECT_TRUE(gate->IsShowing());
    EXPECT_TRUE(engine::Links::OpenedInHeadless().empty());
    for (int digit : {1, 9, 9, 0}) gate->OnButtonClicked(digit);
    Seconds(2.f);
    ASSERT_EQ(engine::Links::OpenedInHeadless().size(), 1u);
    EXPECT_EQ(engine::Links::OpenedInHeadless().back(), data->staticMoreAppsData[0].gpLink);
}

TEST_F(GameLoaderTest, AMissingTemplateOrAnEmptyNameRevealsAFriendlyEmptyScreenAndBackStillLeaves) {
    // Without the popup a single press of the back key leaves, so the loop can return to the main
    // screen in one step.
    config->fields()->popup_status = std::string("popup_off");
    for (const char* prefab : {"NoSuchGame", ""}) {
        SCOPED_TRACE(prefab);
        engine::LogCapture log;
        OpenGame(Game(prefab));
        auto* host = Host();
        ASSERT_EQ(ActiveScene(), 3);
        EXPECT_TRUE(host->gameMissing());
        EXPECT_EQ(host->gameRoot(), nullptr); // the empty name does not match the first template
        EXPECT_TRUE(host->emptyGameNotice->activeSelf());
        EXPECT_TRUE(log.Contains("showing an empty game screen"));
        EXPECT_TRUE(GameLoader::IsGameSceneRevealed);
        EXPECT_FALSE(app->IsTouchEnabled()); // touch and the back key are free again
        PressBack();
        Seconds(2.f);
        EXPECT_EQ(ActiveScene(), 1);
    }
}

TEST_F(GameLoaderTest, ACatalogueThatIsNotReadyStillRevealsTheScreen) {
    // ProbeGame loads normally in other tests, so here the missing game comes from the catalogue
    // being shut down. The loader must still reach the reveal, or the player would be left on a
    // covered screen with touch blocked.
    NUX::AssetCatalogHelper::AssetCatalogHelper::Shutdown();
    OpenGame(Game("ProbeGame", "TuneA"));
    EXPECT_TRUE(Host()->gameMissing());
    EXPECT_TRUE(GameLoader::IsGameSceneRevealed);
    EXPECT_FALSE(app->IsTouchEnabled());
}

TEST_F(GameLoaderTest, AScreenThatIsNotThereYetSendsThePlayerToTheMainScreen) {
    // Names the screen to go back to, which is number 2. No such scene is registered in this test,
    // so leaving has to fall back to scene 1.
    GameLoader::SourceScene = GameScene::SubSelectionScreen;
    OpenGame(Game("QuietGame"));
    engine::LogCapture log;
    Host()->Backbtn();
    EXPECT_TRUE(log.Contains("no screen 2 to return to"));
    Seconds(2.f);
    EXPECT_EQ(ActiveScene(), 1);
}

TEST_F(GameLoaderTest, TheBackButtonLeavesRoomForTheBannerOnlyOnceTheNetworkWasFound) {
    OpenGame(Game("QuietGame"));
    EXPECT_EQ(Host()->showad, ads->IsNetworkFound());
    // The expected position follows the same flag the host reads, so the test holds whether or not
    // a network was found.
    auto expected = ads->IsNetworkFound() ? GameLoader::kBackButtonBannerPosition : GameLoader::kBackButtonPlainPosition;
    EXPECT_EQ(Host()->backbutton->anchoredPosition(), expected);
}

TEST_F(GameLoaderTest, SetBgColorColoursTheCamera) {
    OpenGame(Game("QuietGame"));
    Host()->SetBgColor(engine::Color(0, 0, 0, 1));
    EXPECT_EQ(engine::Camera::main()->backgroundColor, engine::Color(0, 0, 0, 1));
}

TEST_F(GameLoaderTest, TheMenuBannerIsHiddenForAGameThatShowsNoAds) {
    StartAds();
    ads->ShowBannerAd();
    Seconds(0.5f);
    // Makes sure a banner is really up, since its absence later would otherwise prove nothing.
    ASSERT_TRUE(ads->IsBannerAdShowing());
    OpenGame(Game("QuietGame", "", false));
    EXPECT_FALSE(ads->IsBannerAdShowing());
}

// No frame runs between the two calls, so the second arrives while the first switch is still
// pending. It must do nothing, or the game would be counted and its length reported twice.
TEST_F(GameLoaderTest, LeavingTwiceWhileTheScreenSwitchesReportsAndStopsOnce) {
    OpenGame(Game("ProbeGame"));
    analytics->Clear();
    Host()->Backbtn();
    Host()->Backbtn();
    EXPECT_EQ(std::count(g_probes.calls.begin(), g_probes.calls.end(), "stop1"), 1);
    auto names = EventNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "game_length"), 1);
    EXPECT_EQ(GamesCounted(), 1);
}

TEST_F(GameLoaderTest, AGameThatTakesTheWholeScreenStillKeepsTheHostsBackButton) {
    tinyvale::program::RegisterPlayground();
    engine::AssetCatalog::AddTemplate("Playground", {"GamePrefabs"});
    // The template was added after the fixture's set-up, so the catalogue is started again and
    // given a few frames before the game is opened.
    NUX::AssetCatalogHelper::AssetCatalogHelper::Init(AssetCatalogInitHandler::AppLabels());
    Frames(5);
    OpenGame(Game("Playground"));
    ASSERT_NE(Host()->gameRoot(), nullptr);
    // Checks the whole chain of parents, because a game that switched off an ancestor would hide
    // the button while its own flag stayed on.
    EXPECT_TRUE(Host()->back->activeInHierarchy());
}

namespace {
// Shared by both probes and kept outside them, so it can still be read after the game and its
// components are gone.
int g_busyFrames = 0;

// A contract implementer that keeps a routine going and, as the second one, a looping sound.
template <int N>
class BusyProbe : public engine::Component, public IGameHandler {
public:
    void StartGame() override {
        StartCoroutine(Count());
        if (N == 2) PluginManager::Instance()->PlaySoundWithLoop(engine::SoundSynth::Get("sparkle"));
    }
    void StopGame() override { StopAllCoroutines(); }

private:
    // Has no end of its own. It runs until its component stops it or goes away, which makes a
    // forgotten routine show up as a counter that keeps rising.
    engine::Routine Count() {
        for (;;) {
            ++g_busyFrames;
            co_await engine::NextFrame{};
        }
    }
};
} // namespace

// The second probe never gets StopGame, yet it has both a routine and a looping sound running.
// Leaving the host must therefore clean up for it.
TEST_F(GameLoaderTest, AGameWithTwoImplementersLeavesNoRoutineOrSoundBehindThoughOnlyTheFirstIsStopped) {
    engine::AssetCatalog::RegisterTemplate("BusyPair", {"GamePrefabs"}, [](engine::GameObject& root) {
        root.AddComponent<BusyProbe<1>>();
        root.AddComponent<BusyProbe<2>>();
    });
    NUX::AssetCatalogHelper::AssetCatalogHelper::Init(AssetCatalogInitHandler::AppLabels());
    Frames(5);
    g_busyFrames = 0;
    OpenGame(Game("BusyPair"));
    Frames(10);
    ASSERT_GT(g_busyFrames, 0);
    // Taken from the app's audio handler and not from the game, so it can be asked again after the
    // game scene has gone.
    auto* sounds = app->audioHandler()->_soundsAudioSource.get();
    ASSERT_TRUE(sounds && sounds->isPlaying());
    Host()->Backbtn();
    Seconds(2.f);
    ASSERT_EQ(ActiveScene(), 1);
    // With even one routine still alive, the thirty frames that follow would raise this number by
    // about thirty, so it must stay exactly the same.
    const int atLeave = g_busyFrames;
    Frames(30);
    EXPECT_EQ(g_busyFrames, atLeave);
    EXPECT_FALSE(sounds->isPlaying());
}
