/*
 * Draws the parental gate, the rating popup and the settings off screen and checks the pictures by
 * colour. Each test opens a popup, lets 0.6 seconds pass for it to come in, takes one frame and
 * counts the pixels close to an expected colour. The counts are lower bounds with a colour
 * tolerance, so small changes in drawing do not break them.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "AdultPopupsFixture.h"
#include "core/PrefsHandler.h"
#include "core/RateUsHandler.h"
#include "engine/assets/Image.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "support/ImageChecks.h"

using namespace apptest;

namespace {

// The gate and the rating popup drawn for real, off screen, over a white scene.
struct AdultPopupsDrawTest : AdultPopupsFixture {
    void BeforeAppStarts() override {
        ASSERT_NE(engine::GraphicsDevice::Ensure(), nullptr);
        engine::Screen::SetResolution(480, 270);
    }
    void SetUp() override {
        AdultPopupsFixture::SetUp();
        auto* cam = engine::GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform()->SetPosition({0, 0, -10});
        // The white background keeps the scene from adding to the counts of the keys, stars and
        // switches.
        cam->AddComponent<engine::Camera>()->backgroundColor = engine::Color::White();
    }
    engine::Image Frame(const char* dumpName) {
        engine->Step(kFrame);
        engine::Image img;
        EXPECT_TRUE(engine::Renderer::CaptureScreen(img));
        // TINYVALE_DUMP_DIR keeps the pictures for a look by eye.
        if (const char* dump = std::getenv("TINYVALE_DUMP_DIR")) engine::SavePngFile(std::string(dump) + "/" + dumpName, img);
        return img;
    }
};

} // namespace

TEST_F(AdultPopupsDrawTest, GateShowsItsCardKeysAndTypedDigits) {
    app->ShowParentalGate({});
    Seconds(0.6f);
    // Two digits leave the four-digit year unfinished, so the gate is still open when the frame is
    // taken.
    Type("19");
    Seconds(0.3f);
    engine::Image shown = Frame("gate.png");
    // A tenth of the frame is 12960 pixels. White differs from the cream by 20 in blue, so a
    // tolerance of 6 leaves the background out.
    EXPECT_GT(testing_support::PixelsNear(shown, 0xFFFAEB, 6), 480 * 270 / 10); // the cream card
    EXPECT_GT(testing_support::PixelsNear(shown, 0x3DA5F5, 40), 100);           // blue keys
    EXPECT_GT(testing_support::PixelsNear(shown, 0x52D05A, 40), 100);           // green keys
}

TEST_F(AdultPopupsDrawTest, RatingPopupShowsFiveStars) {
    app->ToggleLocalRateUs(true);
    Seconds(0.6f);
    engine::Image shown = Frame("rateus.png");
    EXPECT_GT(testing_support::PixelsNear(shown, 0xDCDAE4, 10), 200); // five dim stars
}

TEST_F(AdultPopupsDrawTest, SettingsShowTheSwitchesOnAndOff) {
    // Saved before the settings open, so that they are drawn with the sounds switch off.
    KidsAppPlugin::PrefsHandler::SetPrefValue(KidsAppPlugin::PrefsAttribute::SoundsStatus, false);
    app->ShowSettings();
    Seconds(0.6f);
    engine::Image shown = Frame("settings.png");
    EXPECT_GT(testing_support::PixelsNear(shown, 0x52D152, 30), 100); // the music switch is on
    EXPECT_GT(testing_support::PixelsNear(shown, 0xCCCCD9, 12), 100); // the sounds switch is off
}
