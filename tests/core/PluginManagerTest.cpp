/*
 * Runs the app object through start-up, restart, scene changes and input, and checks what it
 * stores and what it blocks. Start-up counts opens and days in the settings, which outlive the
 * engine, so a restart can be played by building a new engine on the same store. Touch blocking is
 * a set of holds by owner; while one remains, a panel covers the screen and the back key does
 * nothing. Several tests call the back key handler directly, others inject the key and step
 * frames.
 */
#include "core/PluginManager.h"

#include <gtest/gtest.h>

#include "AppTestFixture.h"
#include "core/BackButtonHandler.h"
#include "core/TouchBlockHandler.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiHost.h"

using namespace apptest;
using engine::Settings;

namespace {

struct PluginManagerTest : AppFixture {
    // The app closed and opened again on the same stored settings.
    void Restart() {
        // The old engine must be gone before the new one is built. The audio and app pointers
        // belonged to it, so both are fetched again below.
        engine.reset();
        engine = std::make_unique<engine::Engine>();
        audio = engine::AudioSystem::Install(*engine);
        KidsAppPlugin::CreatePluginObject();
        app = PluginManager::Instance();
        engine->Step(kFrame);
    }
    std::string Today() { return FormatIsoDate(LocalToday()); }
};

} // namespace

TEST_F(PluginManagerTest, FirstStartEverCountsOneOpenOfOneDay) {
    EXPECT_EQ(Settings::GetInt("OpenCount"), 1);
    EXPECT_EQ(Settings::GetInt("Appcount"), 1);
    EXPECT_EQ(Settings::GetInt("UniqueDayCount"), 1);
    // HasKey tells a key that was never written from one holding zero. The key appears with the
    // second start of the day, where it holds 2.
    EXPECT_FALSE(Settings::HasKey("DayCountUser"));
    // Stops the test here if the list is empty, since the next lines index its first entry.
    ASSERT_EQ(app->tracker.dailyData.size(), 1u);
    EXPECT_EQ(app->tracker.dailyData[0].date, Today());
    EXPECT_EQ(app->tracker.dailyData[0].count, 1);
}

TEST_F(PluginManagerTest, ASecondStartTheSameDayAddsToTodayAndTheOpenCounter) {
    engine::LogCapture log;
    Restart();
    EXPECT_EQ(Settings::GetInt("OpenCount"), 2);
    EXPECT_EQ(Settings::GetInt("Appcount"), 2);
    EXPECT_TRUE(log.Contains("Total user app open Tracked:  2."));
    EXPECT_EQ(Settings::GetInt("UniqueDayCount"), 1);
    EXPECT_EQ(Settings::GetInt("DayCountUser"), 2);
    ASSERT_EQ(app->tracker.dailyData.size(), 1u);
    EXPECT_EQ(app->tracker.dailyData[0].count, 2);
}

TEST_F(PluginManagerTest, TheAppObjectOutlivesSceneChangesAndACopyGoesAwayUncounted) {
    engine::SceneManager::Register(1, "Next", [] { engine::GameObject::Create("content"); });
    PluginManager* first = app;
    engine::SceneManager::LoadScene(1);
    Frames(2);
    EXPECT_EQ(PluginManager::Instance(), first);

    // The whole stored text is compared, so a copy that counted itself as another open would show
    // up even on the same day.
    std::string before = Settings::GetString("AppOpenData");
    auto* copy = KidsAppPlugin::CreatePluginObject();
    // The copy removes itself during the next frame, which would leave the raw pointer dangling.
    // The Ref turns false instead.
    engine::Ref<engine::GameObject> copyRef(copy);
    Frames(1);
    EXPECT_FALSE(copyRef);
    EXPECT_EQ(PluginManager::Instance(), first);
    EXPECT_EQ(Settings::GetString("AppOpenData"), before);
    EXPECT_EQ(Settings::GetInt("OpenCount"), 1);
}

TEST_F(PluginManagerTest, BlockingTouchAlsoBlocksTheBackKey) {
    int runs = 0;
    app->SetBackAction([&] { ++runs; });
    // IsTouchEnabled reads the opposite of its name: false while touch is free, true while it is
    // blocked.
    EXPECT_FALSE(app->IsTouchEnabled());
    app->BlockTouch(true);
    EXPECT_TRUE(app->IsTouchEnabled());
    EXPECT_TRUE(app->touchBlockHandler()->touchBlockPanel->activeSelf());
    app->backButtonHandler()->OnBackKeyDown();
    EXPECT_EQ(runs, 0);
    app->BlockTouch(false);
    EXPECT_FALSE(app->IsTouchEnabled());
    app->backButtonHandler()->OnBackKeyDown();
    EXPECT_EQ(runs, 1);
    app->Blockback(true);
    EXPECT_FALSE(app->IsTouchEnabled()); // the back key alone
    app->backButtonHandler()->OnBackKeyDown();
    EXPECT_EQ(runs, 1);
}

TEST_F(PluginManagerTest, TheBackKeyRunsTheActionOncePerPressAndMultiTouchStartsOff) {
    EXPECT_FALSE(engine::Input::multiTouchEnabled());
    int runs = 0;
    app->SetBackAction([&] { ++runs; });
    engine::Input::InjectKey(engine::KeyCode::Escape, true);
    Frames(5); // held: one press
    engine::Input::InjectKey(engine::KeyCode::Escape, false);
    Frames(1);
    EXPECT_EQ(runs, 1);
    app->BlockTouch(true);
    // A press made while touch is blocked is dropped, not saved up: the count stays at 1 after the
    // release too.
    engine::Input::InjectKey(engine::KeyCode::Escape, true);
    Frames(1);
    engine::Input::InjectKey(engine::KeyCode::Escape, false);
    Frames(1);
    EXPECT_EQ(runs, 1);

    // The held-key action runs on every fixed step while the key is down.
    app->BlockTouch(false);
    // Clears the press action so that only the held-key action answers below.
    app->SetBackAction(nullptr);
    int held = 0;
    app->SetBackButtonAction([&] { ++held; });
    engine::Input::InjectKey(engine::KeyCode::Escape, true);
    Frames(1);
    engine->RunFor(0.2f, kFrame);
    engine::Input::InjectKey(engine::KeyCode::Escape, false);
    Frames(2);
    // The range fits a fixed step of about 0.02 s, ten of them in 0.2 s, with room for the frames
    // around it.
    EXPECT_GE(held, 9);
    EXPECT_LE(held, 13);
    // The action captures a local by reference, so it must not stay registered once the test
    // returns.
    app->RemoveBackButtonAction();
}

// A plain test without the fixture, because the fixture may step the engine before the test body
// runs. It therefore opens and closes its own settings.
TEST(PluginManagerEarly, CallsBeforeTheFirstFrameFindTheServicesInsteadOfCrashing) {
    testing_support::TempDir dir;
    Settings::Close();
    ASSERT_TRUE(Settings::Open(dir / "settings.db"));
    {
        // The inner scope destroys the engine, and the app object with it, before the settings are
        // closed. Afterwards Instance() must be null and not point at the dead object.
        engine::Engine engine;
        engine::AudioSystem::Install(engine);
        KidsAppPlugin::CreatePluginObject();
        PluginManager* app = PluginManager::Instance();
        ASSERT_NE(app, nullptr);
        app->PlayButtonClickSound();
        app->BlockTouch(true);
        EXPECT_TRUE(app->IsSoundPlaying());
        EXPECT_TRUE(app->IsTouchEnabled());
    }
    EXPECT_EQ(PluginManager::Instance(), nullptr);
    Settings::Close();
}

namespace {
// Fixes the screen at 1920x1080 so that taps can be given as plain coordinates. The provider is
// set before the app starts and cleared after it is gone; it is global and would otherwise reach
// later tests.
struct TouchBlockingTest : PluginManagerTest {
    void SetUp() override {
        engine::ui::UiHost::SetScreenSizeProvider([] { return engine::Vec2{1920, 1080}; });
        PluginManagerTest::SetUp();
    }
    void TearDown() override {
        PluginManagerTest::TearDown();
        engine::ui::UiHost::SetScreenSizeProvider(nullptr);
    }
    // Press and release at the same point with no frame between them, which counts as one click.
    void Tap(engine::Vec2 p) {
        engine::ui::EventSystem::current()->ProcessPointer(0, engine::ui::PointerPhase::Began, p);
        engine::ui::EventSystem::current()->ProcessPointer(0, engine::ui::PointerPhase::Ended, p);
    }
};
} // namespace

TEST_F(TouchBlockingTest, TheBlockingPanelSwallowsTapsMeantForTheScreen) {
    auto* canvasObject = engine::GameObject::Create("ScreenCanvas");
    canvasObject->AddComponent<engine::ui::RectTransform>();
    canvasObject->AddComponent<engine::ui::Canvas>();
    canvasObject->AddComponent<engine::ui::GraphicRaycaster>();
    auto* buttonObject = engine::GameObject::Create("Play", canvasObject->transform());
    auto* rt = buttonObject->AddComponent<engine::ui::RectTransform>();
    rt->SetSizeDelta({400, 200});
    buttonObject->AddComponent<engine::ui::Graphic>();
    int clicks = 0;
    buttonObject->AddComponent<engine::ui::Button>()->onClick.AddListener([&] { ++clicks; });
    // One frame lets the new canvas settle before it is tapped. The button has no position of its
    // own and sits in the centre, at 960, 540.
    Frames(1);

    Tap({960, 540});
    EXPECT_EQ(clicks, 1);
    app->BlockTouch(true);
    Frames(1);
    Tap({960, 540});
    EXPECT_EQ(clicks, 1);
    app->BlockTouch(false);
    Frames(1);
    Tap({960, 540});
    EXPECT_EQ(clicks, 2);
}

// Holds are kept per owner and not as a running count. Slide, Game and Slide again make 2 holds,
// so one release by Slide leaves only the hold of Game.
TEST_F(PluginManagerTest, TouchIsFreeOnlyWhenNoOwnerHoldsItAndAGoneOwnerLetsGo) {
    int runs = 0;
    app->SetBackAction([&] { ++runs; });
    auto* slide = engine::GameObject::Create("Slide");
    auto* game = engine::GameObject::Create("Game");
    auto* touch = app->touchBlockHandler();

    app->BlockTouch(slide, true);
    app->BlockTouch(game, true);
    app->BlockTouch(slide, true); // one hold per owner
    EXPECT_EQ(touch->HoldCount(), 2);
    app->BlockTouch(slide, false);
    EXPECT_TRUE(app->IsTouchEnabled()) << "the game still holds it";
    app->BlockTouch(false); // the shared hold was never taken: frees nothing
    EXPECT_TRUE(app->IsTouchEnabled());
    app->backButtonHandler()->OnBackKeyDown();
    EXPECT_EQ(runs, 0);
    EXPECT_NE(touch->HolderNames().find("Game"), std::string::npos);

    engine::Destroy(game);
    // The hold of a destroyed owner is checked after a frame, not straight after Destroy.
    Frames(1);
    EXPECT_FALSE(app->IsTouchEnabled()) << "a destroyed owner released its hold";
    EXPECT_FALSE(touch->touchBlockPanel->activeSelf());
    app->backButtonHandler()->OnBackKeyDown();
    EXPECT_EQ(runs, 1);

    // The shared hold of the screen in play goes with the screen.
    engine::SceneManager::Register(5, "Game", [] {});
    engine::SceneManager::Register(6, "Next", [] {});
    engine::SceneManager::LoadSceneNow(5);
    auto* panel = engine::GameObject::Create("Panel");
    app->BlockTouch(true);
    // An owner taking and releasing its own hold must leave the shared one alone. That one has no
    // owner to be destroyed, so the scene change has to end it.
    app->BlockTouch(panel, true);
    app->BlockTouch(panel, false);
    EXPECT_TRUE(app->IsTouchEnabled());
    engine::SceneManager::LoadSceneNow(6);
    Frames(1);
    EXPECT_FALSE(app->IsTouchEnabled());
}

TEST_F(PluginManagerTest, StartUpAimsForTheFastestFrameRateAndKeepsTheScreenAwake) {
    EXPECT_EQ(engine::Device::TargetFrameRate(), PluginManager::kTargetFrameRate);
    EXPECT_TRUE(engine::Device::ScreenNeverSleeps());
    EXPECT_FALSE(engine::Input::multiTouchEnabled());
}
