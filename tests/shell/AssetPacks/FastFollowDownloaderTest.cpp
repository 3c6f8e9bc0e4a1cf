/*
 * Steps the asset-pack download screen through frames against a simulated pack delivery and a
 * chosen network state, then reads the status text, the log, the stored flag and which panel is
 * active. The fixture sets the network and the delivery before the app starts, Build puts the
 * screen on a canvas, and each test then advances time with Frames, Seconds or StepUntil.
 * Delivery, network and settings are reached through static calls, so failures are queued before
 * Build and the first two are reset after each test. Two tests use a local web server for the
 * probe and wait in real time.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "../../core/AppTestFixture.h"
#include "core/PopUpDialogHandler.h"
#include "engine/assets/AssetPackDelivery.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Network.h"
#include "engine/platform/Settings.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiHost.h"
#include "support/ImageChecks.h"
#include "support/TestHttpServer.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "shell/AssetPacks/AssetPackScreen.h"
#include "shell/AssetPacks/FastFollowDownloader.h"
#include "shell/ShellUi.h"

using namespace apptest;

namespace {

// 0.125 and 0.375 are exact in binary, so they give true ties at 12.5 and 37.5, which go to the
// even 12 and 38. Plain half-up rounding would print 13 for the first. 0.996 gives 99.6 and so
// already reads 100% before the download has ended.
TEST(PackPercentage, HalvesRoundToTheEvenNeighbour) {
    struct Case {
        float value;
        const char* text;
    };
    for (Case c : {Case{0.125f, "12% Downloading Packs.."}, Case{0.375f, "38% Downloading Packs.."}, Case{0, "0% Downloading Packs.."},
                   Case{1, "100% Downloading Packs.."}, Case{0.996f, "100% Downloading Packs.."}, Case{0.5f, "50% Downloading Packs.."}})
        EXPECT_EQ(FastFollowDownloader::PercentageText(c.value), c.text) << c.value;
}

struct DownloaderBase : AppFixture {
    engine::GameObject* content = nullptr;
    FastFollowDownloader* downloader = nullptr;

    // Twelve frames for a download is long enough to catch the bar partway and short enough to
    // finish within a second of test time.
    void BeforeAppStarts() override {
        engine::Network::SetReachabilityOverride(engine::NetworkReachability::Reachable);
        engine::AssetPackDelivery::Reset();
        engine::AssetPackDelivery::SetDownloadFrames(12);
    }
    // The app goes down first, while the delivery and network state it may still read are in
    // place. Both are reset afterwards so that a queued failure or an offline override cannot
    // reach the next test.
    void TearDown() override {
        AppFixture::TearDown();
        engine::AssetPackDelivery::Reset();
        engine::Network::Reset();
    }
    // Hands the content panel to the screen, which keeps it inactive until the packs are known to
    // be stored. The downloader exists from here on but has not run a frame yet, so a test can
    // still change its fields.
    void Build() {
        auto* canvas = ShellUi::MakeCanvas("TestCanvas", 0);
        content = ShellUi::MakePanel("MoreAppsContent", canvas->transform(), {0, 0}, {800, 400}, engine::Color::White());
        downloader = BuildAssetPackScreen(canvas->transform(), content);
    }
    bool LoadingShown() const { return downloader->loadingUI->activeSelf(); }
    std::string Status() const { return downloader->text->text; }
    static bool Stored() { return engine::Settings::GetInt(FastFollowDownloader::PAD_DOWNLOADED, 0) == 1; }
    bool PopupShown() {
        auto* popup = app->popUpDialogHandler();
        return popup && popup->title() == "Internet";
    }
};

struct DownloaderTest : DownloaderBase {
    engine::LogCapture log;
};

TEST_F(DownloaderTest, OnceStoredNothingIsProbedOrRequestedAndTheContentShowsAtOnce) {
    // The flag has to be stored before the screen is built, as it stands for an earlier run that
    // finished its downloads.
    engine::Settings::SetInt(FastFollowDownloader::PAD_DOWNLOADED, 1);
    Build();
    EXPECT_FALSE(content->activeSelf());
    Frames(1);
    EXPECT_TRUE(content->activeSelf());
    EXPECT_FALSE(LoadingShown());
    Seconds(12);
    EXPECT_FALSE(downloader->IsProbing());
    EXPECT_EQ(downloader->checksStarted(), 0);
    for (auto& pack : downloader->fastFollowPacks)
        EXPECT_EQ(engine::AssetPackDelivery::Status(pack)->state, engine::AssetPackState::NotRequested) << pack;
}

TEST_F(DownloaderTest, AllPacksArrivingStoreTheFactShowTheContentAndEndTheProbing) {
    Build();
    Frames(1);
    EXPECT_TRUE(LoadingShown());
    EXPECT_FALSE(content->activeSelf());
    // With the frame above this makes seven of the twelve download frames, so the bar must stand
    // strictly between empty and full.
    Frames(6);
    EXPECT_TRUE(Status().ends_with("% Downloading Packs..")) << Status();
    float midway = downloader->progressBar->value();
    EXPECT_GT(midway, 0.f);
    EXPECT_LT(midway, 1.f);
    Seconds(1);
    EXPECT_EQ(Status(), "Download Completed");
    EXPECT_TRUE(Stored());
    EXPECT_TRUE(content->activeSelf());
    EXPECT_FALSE(LoadingShown());
    EXPECT_TRUE(log.Contains("Internet Connected"));
    EXPECT_FALSE(log.Contains("Failed: "));
    // Done: no more probes and no second check, however long the screen stays.
    Seconds(30);
    EXPECT_FALSE(downloader->IsProbing());
    EXPECT_EQ(downloader->checksStarted(), 1);
    EXPECT_EQ(log.Count("Internet Connected"), 1);
}

TEST_F(DownloaderTest, APackThatFailsOnceIsRetriedAndTheCheckCompletes) {
    // One queued failure hits the first request and leaves the retry to succeed. The retry belongs
    // to the same check, which is why the count of started checks stays at one.
    engine::AssetPackDelivery::FailNext("Space", 1);
    Build();
    Seconds(1);
    EXPECT_TRUE(log.Contains("Failed: Space"));
    EXPECT_TRUE(log.Contains("Cleaning and retrying: Space"));
    Seconds(1);
    EXPECT_FALSE(log.Contains("Retry failed again"));
    EXPECT_TRUE(Stored());
    EXPECT_TRUE(content->activeSelf());
    EXPECT_EQ(downloader->checksStarted(), 1);
}

TEST_F(DownloaderTest, APackThatFailsTwiceGoesOnToTheMainScreenAfterItsRetry) {
    // Giving up switches to scene 1, so an empty scene is registered there for the switch to land
    // on.
    engine::SceneManager::Register(1, "MainScreen", [] {});
    // Two failures use up both the first request and its single retry, so the pack is still failed
    // at the final check.
    engine::AssetPackDelivery::FailNext("Space", 2);
    Build();
    Seconds(2.5f);
    for (const char* line : {"Failed: Space", "Cleaning and retrying: Space", "Retry failed again: Space",
                             "Final check failed: Space \u2192 Failed", "Kuch packs fail hain.", "going on to the main screen"})
        EXPECT_TRUE(log.Contains(line)) << line;
    EXPECT_EQ(log.Count("Final check failed"), 1);
    EXPECT_FALSE(Stored()) << "the next run asks again";
    EXPECT_EQ(Status(), FastFollowDownloader::GIVE_UP_MSG);
    EXPECT_FALSE(content->activeSelf());
    EXPECT_FALSE(downloader->IsChecking());

    // Waits out the give-up delay with some time to spare for the scene switch. The final-check
    // line must still have been logged once, which shows that no new round began meanwhile.
    Seconds(FastFollowDownloader::kGiveUpSeconds + 1.5f);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 1);
    EXPECT_EQ(log.Count("Final check failed"), 1) << "no further check once it has given up";
}

// Goes frame by frame to find a moment when the failure is logged, the retry is not, and another
// pack is still loading. The loop ends on the frame that logs the retry, so the states read
// afterwards are those at the retry, when the other packs must be complete. The limit of 120
// frames keeps a retry that never comes from hanging the test.
TEST_F(DownloaderTest, RetriesWaitUntilNoPackIsStillUnderway) {
    engine::AssetPackDelivery::FailNext("GamePrefabs", 1);
    Build();
    bool sawFailureWhileOthersRan = false;
    for (int i = 0; i < 120 && !log.Contains("Cleaning and retrying"); ++i) {
        Frames(1);
        if (log.Contains("Failed: GamePrefabs") && !log.Contains("Cleaning and retrying")) {
            auto other = engine::AssetPackDelivery::Status("DinoGames");
            if (other && !other->done()) sawFailureWhileOthersRan = true;
        }
    }
    ASSERT_TRUE(log.Contains("Cleaning and retrying: GamePrefabs"));
    EXPECT_TRUE(sawFailureWhileOthersRan);
    for (auto& pack : downloader->fastFollowPacks) {
        if (pack == "GamePrefabs") continue;
        auto status = engine::AssetPackDelivery::Status(pack);
        ASSERT_NE(status, nullptr);
        EXPECT_EQ(status->state, engine::AssetPackState::Completed) << pack;
    }
}

TEST_F(DownloaderTest, OfflineShowsTheInternetPopupThenOneCheckOnceOnline) {
    SkipDrawing();
    engine::Network::SetReachabilityOverride(engine::NetworkReachability::NotReachable);
    Build();
    Frames(2);
    EXPECT_TRUE(PopupShown());
    EXPECT_EQ(app->popUpDialogHandler()->message(), "Please check the internet connection");
    EXPECT_EQ(Status(), "Waiting for Internet...");
    Seconds(12);
    EXPECT_EQ(downloader->checksStarted(), 0);
    // Three or more lines within about twelve seconds show that the probe repeats while offline,
    // although no check is started.
    EXPECT_GE(log.Count("No Internet Connection"), 3);

    engine::Network::SetReachabilityOverride(engine::NetworkReachability::Reachable);
    // Long enough for the next probe to come round and notice the network. The later wait of
    // twenty seconds then shows that the probing has ended.
    Seconds(5.1f);
    EXPECT_EQ(downloader->checksStarted(), 1);
    Seconds(2);
    EXPECT_TRUE(Stored());
    Seconds(20);
    EXPECT_EQ(downloader->checksStarted(), 1);
    EXPECT_FALSE(downloader->IsProbing());

    // ClickedOK after the hand-over starts nothing.
    downloader->ClickedOK();
    Seconds(6);
    EXPECT_EQ(downloader->checksStarted(), 1);
}

TEST_F(DownloaderTest, TheLoadingPanelDrawsItsBarFillingUp) {
    ASSERT_NE(engine::GraphicsDevice::Ensure(), nullptr);
    engine::Screen::SetResolution(1280, 720);
    engine::ui::UiHost::SetScreenSizeProvider(nullptr);
    engine::ui::UiHost::SetPointerSource(nullptr);
    // Sixty frames instead of twelve, so that the captures after 10 and 40 frames both fall inside
    // the download and the fill has grown visibly between them.
    engine::AssetPackDelivery::SetDownloadFrames(60);
    ShellUi::MakeMainCamera(engine::Color::FromRGBA8(0xFFF4D6FF));
    Build();
    auto greenFill = [] {
        engine::Image frame;
        EXPECT_TRUE(engine::Renderer::CaptureScreen(frame));
        return testing_support::PixelsNear(frame, 0x3CC46B, 12);
    };
    Frames(10);
    int early = greenFill();
    Frames(30);
    engine::Image frame;
    ASSERT_TRUE(engine::Renderer::CaptureScreen(frame));
    int later = testing_support::PixelsNear(frame, 0x3CC46B, 12);
    EXPECT_GT(later, early + 1000);
    EXPECT_GT(testing_support::PixelsNear(frame, 0x4A2F8F, 12), 2000); // the title is drawn
    EXPECT_TRUE(Status().ends_with("% Downloading Packs..")) << Status();
}

// The probe over the web: frames run while the transfer is answered on its worker thread. No log
// capture here, since the transfer's worker writes its own lines.
struct ProbeTest : DownloaderBase {
    testsupport::TestHttpServer server;
    // Runs frames until the condition holds or real time runs out. The limit uses the steady
    // clock, because the server answers in real time and not in frame time, and the short sleep
    // gives its thread a chance to run. The condition is tested once more at the end, so a result
    // that arrives during the last sleep still counts.
    bool StepUntil(const std::function<bool()>& done, double realSeconds = 10) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        while (std::chrono::steady_clock::now() < deadline) {
            Frames(1);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
};

TEST_F(ProbeTest, AnAnsweringProbeAddressStartsTheCheck) {
    server.Route("/generate_204", testsupport::TestHttpRoute::Text("", 204));
    Build();
    // Set between Build and the first frame, so the very first probe already goes to the local
    // server.
    downloader->probeUrl = server.Url("/generate_204");
    ASSERT_TRUE(StepUntil([this] { return Stored(); }));
    EXPECT_EQ(server.RequestCount("/generate_204"), 1);
    EXPECT_EQ(downloader->checksStarted(), 1);
}

TEST_F(ProbeTest, AProbeThatGetsNoAnswerOnlySaysWaiting) {
    Build();
    downloader->probeUrl = testsupport::TestHttpServer::UnusedUrl("/generate_204");
    ASSERT_TRUE(StepUntil([this] { return Status() == "Waiting for Internet..."; }));
    EXPECT_EQ(downloader->checksStarted(), 0);
    EXPECT_FALSE(PopupShown()); // the device itself reports a network
}

// No frame runs between the calls and the checks, so both switches must take effect at once.
TEST_F(DownloaderTest, ShowAndHideSwitchTheLoadingPanel) {
    Build();
    downloader->HidePAD();
    EXPECT_FALSE(LoadingShown());
    downloader->ShowPAD();
    EXPECT_TRUE(LoadingShown());
}

} // namespace
