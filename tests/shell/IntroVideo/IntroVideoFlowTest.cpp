/*
 * Runs the splash scene on simulated time and checks how the first-run intro clip gives way to the
 * onboarding and then the main screen. The fixture puts an engine, a recording analytics service
 * and a bare main screen in place, and each flow test then sets its stored values, config or clips
 * before Start loads scene 0. From there control passes only through stepped frames and direct
 * calls on buttons and toggles, and the results are read from the object tree, the settings and
 * the recorded events. The last test leaves the fixture aside and checks which clip belongs to
 * which language.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../../core/AppTestFixture.h"
#include "core/PluginManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/platform/AppConfig.h"
#include "engine/platform/Settings.h"
#include "engine/services/Analytics.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/video/VideoEncoder.h"
#include "engine/video/VideoPlayer.h"
#include "shell/Onboarding/OnboardingHandler.h"
#include "shell/ShellScenes.h"
#include "shell/Splash/IntroVideoHandler.h"
#include "shell/Splash/SplashScreenHandler.h"
#include "utils/AssetCatalogHelper/AssetCatalogHelper.h"

using namespace apptest;

namespace {

// A flat clip of the given length at 10 frames a second, under both of the intro's file names.
void MakeClips(const testing_support::TempDir& dir, float seconds) {
    // Both names get the same clip, so the device language has no influence on how long the intro
    // lasts.
    for (const char* name : {IntroVideoHandler::INTRO_VIDEO, IntroVideoHandler::INTRO_VIDEO_ENGLISH}) {
        engine::VideoEncoder encoder;
        engine::VideoEncoderOptions o;
        o.width = 64;
        o.height = 36;
        o.fps = 10;
        std::string error;
        ASSERT_TRUE(encoder.Open(dir / name, o, &error)) << error;
        engine::Image frame(64, 36, 0x66CCFFFF);
        // The length is set by the frame count: 8 seconds gives 80 frames at 10 a second, and a
        // fraction of a frame is cut off.
        for (int i = 0; i < static_cast<int>(seconds * 10); ++i) ASSERT_TRUE(encoder.AddFrame(frame, &error)) << error;
        ASSERT_TRUE(encoder.Finish(&error)) << error;
    }
}

// The engine member stands before audio because AudioSystem::Install takes it, and members are
// initialised in the order of their declaration.
struct IntroFlowTest : SettingsFixture {
    engine::Engine engine;
    std::shared_ptr<engine::AudioSystem> audio = engine::AudioSystem::Install(engine);
    std::shared_ptr<engine::RecordingAnalytics> analytics = std::make_shared<engine::RecordingAnalytics>();
    testing_support::TempDir clips;

    void SetUp() override {
        SettingsFixture::SetUp();
        engine::AnalyticsService::Set(analytics);
        RegisterShellScenes();
        // A main screen that only reveals itself keeps these tests about the splash.
        engine::SceneManager::Register(1, "MainScreen", [] { engine::GameObject::Create("Home")->AddComponent<RevealAtOnce>(); });
    }
    // The analytics service and the config are static and outlive a test. Dropping the recorder
    // and clearing the config keeps a value such as splash.skipIntro from reaching the next test.
    void TearDown() override {
        NUX::AssetCatalogHelper::AssetCatalogHelper::Shutdown();
        engine::AnalyticsService::Set(nullptr);
        engine::AppConfig::Clear();
        SettingsFixture::TearDown();
    }
    class RevealAtOnce : public engine::Component {
    public:
        void Start() override { PluginManager::Instance()->RevealScene(); }
    };

    // The intro plays clips from `clips` instead of the shipped ones.
    void UseTestClips() {
        // The lambda holds its own copy of the path, so the registered template does not refer
        // back to the fixture.
        std::string folder = clips.path();
        engine::Templates::Register("IntroVideoPlayer", [folder](engine::GameObject& root) {
            // The regular build has to run first, since it creates the handler whose folder is
            // then replaced.
            BuildIntroVideoPlayer(root);
            root.GetComponent<IntroVideoHandler>()->videoFolder = folder;
        });
    }
    // Settings, config and templates must be in place before this call, because the splash decides
    // on the intro and creates the player within it. The single step gives the new components
    // their first frame.
    void Start() {
        engine::SceneManager::LoadSceneNow(0);
        engine.Step(kFrame);
    }
    int Active() const { return engine::SceneManager::GetActiveScene().buildIndex; }
    // An object of the splash canvas by path, active or not.
    static engine::GameObject* Find(const std::string& path) {
        auto* canvas = engine::GameObject::Find("SplashCanvas");
        auto* t = canvas ? canvas->transform()->Find(path) : nullptr;
        return t ? t->gameObject() : nullptr;
    }
    static bool ActiveObject(const std::string& path) {
        auto* go = Find(path);
        // An object counts as active only if its parents are too, and a missing object counts as
        // inactive, so EXPECT_FALSE on this holds for hidden and destroyed objects alike.
        return go && go->activeInHierarchy();
    }
    // The suffix marks the copy made from the IntroVideoPlayer template.
    static engine::GameObject* Video() { return Find("IntroVideoPlayer(Clone)"); }
    static engine::GameObject* Onboarding() { return Find("Onboarding"); }
    static constexpr const char* kPanel = "IntroVideoPlayer(Clone)/IntroVideoPanel";
    static constexpr const char* kSkip = "IntroVideoPlayer(Clone)/IntroVideoPanel/SkipButton";
    // Takes a path below the canvas. The click event is invoked directly, without pointer input,
    // so the interactable state is asserted first to keep a locked button from being pressed.
    static void Tap(const std::string& buttonName) {
        auto* go = Find(buttonName);
        ASSERT_NE(go, nullptr) << buttonName;
        auto* button = go->GetComponent<engine::ui::Button>();
        ASSERT_TRUE(button->IsInteractable()) << buttonName;
        button->onClick.Invoke();
    }
    static void Choose(const std::string& page, const std::string& answer) {
        auto* go = Find("Onboarding/" + page + "/" + answer);
        ASSERT_NE(go, nullptr) << answer;
        // SetIsOn notifies the toggle's listeners, unlike SetIsOnWithoutNotify, so the page reacts
        // as it would to a tap.
        go->GetComponent<engine::ui::Toggle>()->SetIsOn(true);
    }
    // Runs up to `seconds`, failing if the skip button is ever shown.
    void RunWithoutSkip(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) {
            engine.Step(kFrame);
            // Looked up again after every step because the player can be destroyed during the run,
            // taking the button with it. A missing button counts as not shown, and checking each
            // frame catches even a brief appearance.
            auto* skip = Find(kSkip);
            ASSERT_FALSE(skip && skip->activeInHierarchy()) << "skip button shown at " << engine::Time::time();
        }
    }
};

TEST_F(IntroFlowTest, TheFirstRunPlaysTheShippedIntroThenTheOnboardingThenTheMainScreen) {
    Start();
    ASSERT_NE(Video(), nullptr);
    EXPECT_TRUE(ActiveObject(kPanel));
    EXPECT_FALSE(ActiveObject("SplashImage"));
    EXPECT_FALSE(Onboarding()->activeSelf());
    engine.RunFor(1, kFrame);
    auto* player = Video()->GetComponent<engine::VideoPlayer>();
    EXPECT_TRUE(player->isPlaying());
    EXPECT_NE(Find(std::string(kPanel) + "/VideoScreen")->GetComponent<engine::ui::RawImage>()->texture, nullptr);

    // The shipped clip is shorter than the wait before the skip button; its end still hands over.
    RunWithoutSkip(3.5f);
    EXPECT_EQ(Video(), nullptr);
    ASSERT_TRUE(Onboarding()->activeSelf());
    EXPECT_TRUE(ActiveObject("Onboarding/WelcomePage"));
    // The onboarding belongs to the splash scene, so the active scene has not changed yet.
    EXPECT_EQ(Active(), 0);

    Choose("WelcomePage", "Answer_3-4");
    Tap("Onboarding/WelcomePage/ContinueButton");
    // Slightly longer than the fade between pages, after which the old page is switched off.
    engine.RunFor(1.1f, kFrame);
    EXPECT_FALSE(ActiveObject("Onboarding/WelcomePage"));
    Choose("InterestsPage", "Answer_music");
    Choose("InterestsPage", "Answer_space");
    Tap("Onboarding/InterestsPage/ContinueButton");
    engine.RunFor(0.1f, kFrame);
    EXPECT_TRUE(ActiveObject("Onboarding/ProcessingPage"));
    // The flag is still unset just after the processing page appears. It is written about two
    // seconds later, so quitting before then leaves the onboarding to be shown again.
    EXPECT_EQ(engine::Settings::GetInt(OnboardingHandler::ONBOARDING_SHOWN, 0), 0);
    engine.RunFor(2.1f, kFrame);
    EXPECT_EQ(engine::Settings::GetInt(OnboardingHandler::ONBOARDING_SHOWN, 0), 1);
    auto names = analytics->Names();
    // One event for each chosen answer: one on the welcome page and two on the interests page.
    EXPECT_EQ(std::count(names.begin(), names.end(), "OnBoarding_Questions"), 3);

    engine.RunFor(1.1f, kFrame);
    Tap("Onboarding/DonePage/PlayButton");
    EXPECT_FALSE(Onboarding()->activeSelf());
    engine.RunFor(2, kFrame);
    EXPECT_EQ(Active(), 1);
}

// A run that skips the intro shows the splash picture and reaches the main screen as before.
void ExpectStraightThroughTheSplash(IntroFlowTest& t) {
    t.Start();
    EXPECT_EQ(IntroFlowTest::Video(), nullptr);
    EXPECT_TRUE(IntroFlowTest::ActiveObject("SplashImage"));
    EXPECT_FALSE(IntroFlowTest::Onboarding()->activeSelf());
    t.engine.RunFor(5, kFrame);
    EXPECT_EQ(t.Active(), 1);
}

TEST_F(IntroFlowTest, LaterRunsGoStraightThroughTheSplash) {
    engine::Settings::SetInt(OnboardingHandler::ONBOARDING_SHOWN, 1);
    ExpectStraightThroughTheSplash(*this);
}

TEST_F(IntroFlowTest, TheSkipIntroSettingGoesStraightThroughTheSplash) {
    // ONBOARDING_SHOWN is left unwritten, so this setting alone has to hold back both the intro
    // and the onboarding.
    engine::AppConfig::Set("splash.skipIntro", true);
    ExpectStraightThroughTheSplash(*this);
}

TEST_F(IntroFlowTest, TheSkipButtonComesAfterFiveSecondsAndHandsOverToTheOnboarding) {
    // Eight seconds keeps the clip running well past the skip button, so only the tap can end it
    // here.
    MakeClips(clips, 8);
    UseTestClips();
    Start();
    RunWithoutSkip(4.9f);
    // Brings the run to about 5.1 seconds, just past the moment the button is due.
    engine.RunFor(0.2f, kFrame);
    ASSERT_TRUE(ActiveObject(kSkip));
    EXPECT_FALSE(Onboarding()->activeSelf());
    Tap(kSkip);
    // The panel and the playback stop within the click itself. The player object goes, and the
    // onboarding appears, in the frames that follow.
    EXPECT_FALSE(ActiveObject(kPanel));
    EXPECT_FALSE(Video()->GetComponent<engine::VideoPlayer>()->isPlaying());
    engine.RunFrames(2, kFrame);
    EXPECT_EQ(Video(), nullptr);
    EXPECT_TRUE(Onboarding()->activeSelf());
}

TEST_F(IntroFlowTest, AClipThatEndsAfterTheSkipButtonHandsOverAtItsEnd) {
    MakeClips(clips, 6);
    UseTestClips();
    Start();
    engine.RunFor(5.5f, kFrame);
    EXPECT_TRUE(ActiveObject(kSkip));
    EXPECT_FALSE(Onboarding()->activeSelf());
    // Moves from 5.5 to 6.5 seconds, past the end of the 6 second clip, with the visible skip
    // button left untouched.
    engine.RunFor(1, kFrame);
    EXPECT_EQ(Video(), nullptr);
    EXPECT_TRUE(Onboarding()->activeSelf());
}

// The clip's end (or its failure) closes it before the skip button is due; the onboarding follows.
void ExpectHandOverWithoutSkip(IntroFlowTest& t, float by, bool failed) {
    // Capturing starts before the scene loads, so a failure reported in the very first frame is
    // seen. The final check works both ways: a clip that plays to its end must not log the
    // message.
    engine::LogCapture log;
    t.UseTestClips();
    t.Start();
    t.RunWithoutSkip(by);
    EXPECT_EQ(IntroFlowTest::Video(), nullptr);
    EXPECT_TRUE(IntroFlowTest::Onboarding()->activeSelf());
    EXPECT_EQ(log.Contains("Intro video could not be played"), failed);
}

TEST_F(IntroFlowTest, AShortClipHandsOverAtItsEnd) {
    MakeClips(clips, 1);
    ExpectHandOverWithoutSkip(*this, 1.5f, false);
}

TEST_F(IntroFlowTest, AMissingClipIsLoggedAndHandsOverAtOnce) {
    // No clips are made, so the player is pointed at an empty folder.
    ExpectHandOverWithoutSkip(*this, 0.2f, true);
}

TEST(IntroVideoFile, EnglishDevicesPlayTheirOwnClip) {
    EXPECT_STREQ(IntroVideoHandler::VideoFileFor("English").c_str(), "Plonky_popping_baloon_corrections.mp4");
    // Language names without a clip of their own, such as German or Unknown, fall back to the
    // general one.
    for (const char* other : {"German", "French", "Unknown", ""}) EXPECT_EQ(IntroVideoHandler::VideoFileFor(other), "IntroVideo.mp4") << other;

    engine::Engine engine;
    RegisterIntroVideoTemplate();
    for (auto [code, file] : {std::pair{"en", "Plonky_popping_baloon_corrections.mp4"}, {"de", "IntroVideo.mp4"}}) {
        // The config takes a language code while VideoFileFor takes a name, so this loop also
        // covers the step from one to the other. The code is set before the player is created,
        // because the clip is chosen during its start-up.
        engine::AppConfig::Set("device.language", code);
        auto* go = engine::Instantiate("IntroVideoPlayer");
        ASSERT_NE(go, nullptr);
        engine.Step(kFrame);
        auto url = go->GetComponent<engine::VideoPlayer>()->url;
        // Only the end of the url is compared, since the folder in front of Video/ depends on
        // where the assets are.
        EXPECT_TRUE(url.ends_with(std::string("Video/") + file)) << url;
        engine::DestroyImmediate(go);
    }
    engine::AppConfig::Clear();
}

} // namespace
