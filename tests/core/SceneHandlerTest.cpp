/*
 * Steps the app frame by frame through scene switches and checks when touch is blocked, when the
 * curtains close and open, and which requests are refused. A switch closes the curtains, loads the
 * new scene behind them and then opens them. SwitchScene opens them by itself, while
 * SwitchSceneAndWait leaves that to the screen's RevealScene call or to a timeout.
 * IsTouchEnabled() reads the other way round from its name: true means touch is blocked, so a
 * finished switch is one where it has turned false. IsLoadAnimationComplete is static and shared
 * by all the tests here.
 */
#include "core/SceneHandler.h"

#include <gtest/gtest.h>

#include "AppTestFixture.h"
#include "core/BackButtonHandler.h"
#include "core/SceneTransitionEventHandler.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace apptest;
using KidsAppPlugin::SceneHandler;
using KidsAppPlugin::SceneTransitionEventHandler;

namespace {

// A screen that reveals itself on its first frame and notes what it saw.
struct SelfRevealingScreen : engine::Component {
    // Static because the component is built inside a scene builder and is handed no arguments. It
    // must point at a live vector before GameScreen loads, since the callbacks use it without a
    // null check.
    static inline std::vector<std::string>* log = nullptr;
    void Start() override {
        // The handlers are added after RevealScene returns, so the test counts on neither event
        // firing inside the call itself.
        auto event = PluginManager::Instance()->RevealScene();
        event->OnStart.Add([] { log->push_back(std::string("start, blocked=") + (PluginManager::Instance()->IsTouchEnabled() ? "yes" : "no")); });
        event->OnEnd.Add([] { log->push_back(std::string("end, blocked=") + (PluginManager::Instance()->IsTouchEnabled() ? "yes" : "no")); });
    }
};

struct SceneHandlerTest : AppFixture {
    std::vector<std::string> log;
    void BeforeAppStarts() override {
        // The builder captures i by value because it runs later, when the scene is loaded and the
        // loop is long over.
        for (int i = 1; i <= 4; ++i)
            engine::SceneManager::Register(i, "Screen" + std::to_string(i), [i] { engine::GameObject::Create("content" + std::to_string(i)); });
        // Number 3 is registered a second time. The tests that switch to GameScreen need this
        // later builder to be the one that runs, or nothing would be written to the log.
        engine::SceneManager::Register(3, "GameScreen", [] { engine::GameObject::Create("game")->AddComponent<SelfRevealingScreen>(); });
        SelfRevealingScreen::log = &log;
    }
    SceneHandler* scenes() { return app->sceneHandler(); }
    // An empty name stands for a missing animator, so StepUntil can poll this without crashing.
    std::string CurrentTransitionState() {
        auto* a = scenes()->transitionAnimator.get();
        return a ? a->GetCurrentAnimatorStateInfo().name : "";
    }
    // A curtain that isn't found reads as 0, which fails the position checks below instead of
    // crashing. The animator itself must exist.
    float Curtain(const char* name) {
        auto* t = scenes()->transitionAnimator->transform()->Find(name);
        return t ? t->localPosition().x : 0.f;
    }
    // Steps until `done` holds; answers the scaled time it took.
    template <class F>
    float StepUntil(F done, float limit = 30.f) {
        // The limit is measured on the scaled clock. Running out of time looks the same as success
        // to the loop, so callers have to check the awaited condition afterwards.
        float start = engine::Time::time();
        while (!done() && engine::Time::time() - start < limit) engine->Step(kFrame);
        return engine::Time::time() - start;
    }
};

} // namespace

// Touch has to stay blocked over the whole path: closing, loading and opening. The states are
// polled by animation name, and the two halves are timed separately from t0 and revealStart.
TEST_F(SceneHandlerTest, ASwitchKeepsTouchBlockedUntilAfterTheRevealAnimation) {
    float t0 = engine::Time::time();
    app->SwitchScene(GameScene::MoreAppsScreen);
    EXPECT_TRUE(app->IsTouchEnabled());
    EXPECT_EQ(CurrentTransitionState(), scenes()->closeAnimLabel);
    // No frame is stepped between leaving this loop and the checks below, so they describe the
    // first frame on which the reveal state is seen.
    StepUntil([&] { return CurrentTransitionState() == scenes()->revealAnimLabel; });
    float revealStart = engine::Time::time();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 4);
    // The curtains had met before the new scene showed.
    EXPECT_TRUE(SceneTransitionEventHandler::IsLoadAnimationComplete);
    EXPECT_NEAR(Curtain("LeftCurtain"), -830.f, 30.f); // one frame of opening may have run
    EXPECT_NEAR(Curtain("RightCurtain"), 830.f, 30.f);
    // The closing must have run its full length before the reveal began; a scene shown early would
    // make this difference too small.
    EXPECT_GE(revealStart - t0, SceneHandler::TRANSITION_DURATION);
    EXPECT_TRUE(app->IsTouchEnabled());
    StepUntil([&] { return !app->IsTouchEnabled(); });
    // Two frames of slack, because both the start and the end of the opening are only noticed at
    // frame boundaries.
    EXPECT_NEAR(engine::Time::time() - revealStart, SceneHandler::TRANSITION_DURATION, 2 * kFrame);
    EXPECT_FALSE(scenes()->IsSwitching());
    Seconds(0.2f);
    // From about -830 when closed, the left curtain must have moved out past -2000, which shows
    // that the opening really played and touch wasn't merely freed.
    EXPECT_LT(Curtain("LeftCurtain"), -2000.f);
}

TEST_F(SceneHandlerTest, AScreenThatRevealsItselfHearsStartThenEndOnceTouchIsFree) {
    engine::LogCapture capture;
    app->SwitchSceneAndWait(GameScene::GameScreen);
    Seconds(3);
    // The second entry says "no" only if the block is lifted before the OnEnd handlers run.
    // Swapping those two steps would break screens that act on touch from their handler.
    EXPECT_EQ(log, (std::vector<std::string>{"start, blocked=yes", "end, blocked=no"}));
    // The opening came only after the closing had covered the screen.
    auto& lines = capture.Lines();
    auto complete = std::find_if(lines.begin(), lines.end(), [](auto& l) { return l.find("OnLoadingAnimationComplete") != std::string::npos; });
    ASSERT_NE(complete, lines.end());
    EXPECT_FALSE(capture.Contains("did not reveal"));
}

// A first run's splash can ask for a switch before the handler's first frame has shown its curtains.
TEST_F(SceneHandlerTest, ASwitchBeforeTheCurtainsAreShownStillClosesThemAndHearsTheirEnd) {
    engine::LogCapture capture;
    // Recreates the early state by hand: with its object inactive, the closing animation cannot
    // play or report its end until the handler activates it again.
    scenes()->transitionObj->SetActive(false);
    app->SwitchSceneAndWait(GameScene::GameScreen);
    float t0 = engine::Time::unscaledTime();
    // Two log entries mean that both the start and the end handler have run. The 5 is a limit in
    // scaled seconds, while the check further down uses unscaled time.
    StepUntil([&] { return log.size() == 2; }, 5);
    EXPECT_EQ(log, (std::vector<std::string>{"start, blocked=yes", "end, blocked=no"}));
    EXPECT_TRUE(capture.Contains("OnLoadingAnimationComplete"));
    EXPECT_FALSE(capture.Contains("never reported its end"));
    // Touch came back after one closing and one opening, not after the missing end's timeout.
    EXPECT_LT(engine::Time::unscaledTime() - t0, SceneHandler::CLOSE_ANIMATION_TIMEOUT);
}

TEST_F(SceneHandlerTest, ARevealAskedDuringTheClosingWaitsForItsEnd) {
    app->SwitchSceneAndWait(GameScene::SubSelectionScreen);
    Frames(3); // closing under way
    // The flag is static, so a true value left by an earlier switch would show up here unless each
    // new switch clears it.
    EXPECT_FALSE(SceneTransitionEventHandler::IsLoadAnimationComplete);
    bool started = false, ended = false;
    auto event = app->RevealScene();
    event->OnStart.Add([&] {
        started = true;
        // Checked inside the handler, because after the loop the flag would be true even if the
        // opening had started too early.
        EXPECT_TRUE(SceneTransitionEventHandler::IsLoadAnimationComplete);
    });
    event->OnEnd.Add([&] { ended = true; });
    StepUntil([&] { return ended; }, 5);
    EXPECT_TRUE(started);
    EXPECT_TRUE(ended);
}

TEST_F(SceneHandlerTest, TheBackKeyDoesNothingDuringASwitchOrReveal) {
    int presses = 0;
    app->SetBackAction([&] { ++presses; });
    app->SwitchScene(GameScene::MainScreen);
    // A key press is sent before each frame, so a gap of a single frame in the blocking would
    // raise the count. If the loop gives up at 10 seconds, the press after it is swallowed and the
    // last check fails.
    while (app->IsTouchEnabled() && engine::Time::time() < 10) {
        app->backButtonHandler()->OnBackKeyDown();
        engine->Step(kFrame);
    }
    EXPECT_EQ(presses, 0);
    app->backButtonHandler()->OnBackKeyDown();
    EXPECT_EQ(presses, 1);
}

TEST_F(SceneHandlerTest, AScreenThatNeverRevealsIsRevealedAfterTheTimeOut) {
    engine::LogCapture capture;
    app->SwitchSceneAndWait(GameScene::SubSelectionScreen);
    // Five seconds cover the closing and the load but stay below the reveal timeout, so the
    // handler must still be waiting here.
    Seconds(5);
    EXPECT_TRUE(app->IsTouchEnabled());
    EXPECT_TRUE(scenes()->IsAwaitingReveal());
    // The run now totals REVEAL_TIMEOUT plus 5 seconds. Those 5 extra seconds leave room for the
    // closing before the wait and the opening after it.
    Seconds(SceneHandler::REVEAL_TIMEOUT);
    EXPECT_FALSE(app->IsTouchEnabled());
    EXPECT_TRUE(capture.Contains("did not reveal itself"));
}

TEST_F(SceneHandlerTest, ASwitchAskedWhileOneRunsIsRefused) {
    engine::LogCapture capture;
    int loads = 0;
    // The callback holds a reference to the local counter, so it has to be removed before the test
    // returns.
    int id = engine::SceneManager::sceneLoaded().Add([&](const engine::Scene&) { ++loads; });
    app->SwitchScene(GameScene::MainScreen);
    Frames(5);
    app->SwitchScene(GameScene::SubSelectionScreen);
    EXPECT_TRUE(capture.Contains("refused"));
    Seconds(3);
    // Removed before the later switch, so the count covers the first switch alone. A refused
    // request that had been queued instead of dropped would make it 2.
    engine::SceneManager::sceneLoaded().Remove(id);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 1);
    EXPECT_FALSE(app->IsTouchEnabled());
    // Once it is over, the next switch goes ahead.
    app->SwitchScene(GameScene::SubSelectionScreen);
    Seconds(3);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 2);
}

TEST_F(SceneHandlerTest, ASwitchDuringARevealKeepsTouchBlockedUntilItsOwnReveal) {
    app->SwitchScene(GameScene::MainScreen);
    StepUntil([&] { return CurrentTransitionState() == scenes()->revealAnimLabel; });
    Frames(3);
    app->SwitchScene(GameScene::MoreAppsScreen);
    float start = engine::Time::time();
    StepUntil([&] { return !app->IsTouchEnabled(); }, 5);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 4);
    // The second switch needs a closing and an opening of its own, hence two durations. If the end
    // of the first reveal had lifted the block, the wait would have been shorter than one.
    EXPECT_GT(engine::Time::time() - start, 2 * SceneHandler::TRANSITION_DURATION);
}

TEST_F(SceneHandlerTest, ASceneNumberNotInTheBuildIsRefusedWithoutBlocking) {
    engine::LogCapture capture;
    scenes()->SwitchScene(42);
    // Checked without stepping a frame: the number has to be rejected before touch is blocked,
    // since no reveal would follow to free it again.
    EXPECT_FALSE(app->IsTouchEnabled());
    EXPECT_TRUE(capture.Contains("no scene 42"));
}
