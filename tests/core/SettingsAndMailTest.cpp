/*
 * Checks the settings panel and the links it opens. The SupportMail tests call static functions
 * for the escaping and the device report and need no running app, while the SettingsTest ones work
 * the panel inside the fixture's app. A toggle has to change both the stored preference and the
 * sound being played, and opened links are read back from the fixture's Links() list in the order
 * they were opened.
 */
#include <gtest/gtest.h>

#include "AdultPopupsFixture.h"
#include "core/AudioHandler.h"
#include "core/EmailHandler.h"
#include "core/PrefsHandler.h"
#include "core/SettingsHandler.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/platform/AppConfig.h"
#include "engine/render/GL.h"
#include "engine/render/GraphicsDevice.h"

using namespace apptest;
using KidsAppPlugin::EmailHandler;
using KidsAppPlugin::PrefsAttribute;
using KidsAppPlugin::PrefsHandler;

namespace {

TEST(SupportMail, SpacesReachTheMailAppAsPercentTwenty) {
    // A space becomes %20 and not +, since a mail app may show a plus as it stands. A real plus
    // must then be escaped as %2B to stay distinct.
    EXPECT_EQ(EmailHandler::MyEscapeUrl("a b+c"), "a%20b%2Bc");
    EXPECT_EQ(EmailHandler::MyEscapeUrl("line\nnext & more"), "line%0Anext%20%26%20more");
    EXPECT_EQ(EmailHandler::MyEscapeUrl("App_v1.0-x*"), "App_v1.0-x*");
    // Escaping works on UTF-8 bytes, so this one letter gives two escapes.
    EXPECT_EQ(EmailHandler::MyEscapeUrl("ü"), "%C3%BC");
    const std::string link = EmailHandler::SupportMailLink("hi there");
    EXPECT_EQ(link.find('+'), std::string::npos);
    EXPECT_NE(link.find("?subject=FeedBack%20-%20Tinyvale%20Games&body=hi%20there"), std::string::npos);
    // rfind with position 0 can only match at the very start, which makes this a starts-with test.
    EXPECT_EQ(link.rfind("mailto:", 0), 0u);
    EXPECT_TRUE(engine::Links::IsAllowed(link));
    // A body with raw line breaks must still give a link that the link check accepts, as the
    // device report starts with three of them.
    EXPECT_TRUE(engine::Links::IsAllowed(EmailHandler::SupportMailLink("\n\n\nApp Name - x\nSystem Memory Size - 1 MB")));
}

struct SettingsTest : AdultPopupsFixture {
    KidsAppPlugin::SettingsHandler* settings() { return app->settingsHandler(); }
};

TEST_F(SettingsTest, TogglesShowTheStoredSwitchesAndMusicSwitchesForReal) {
    // Stored before the panel is shown, because the toggles must pick up the saved values on
    // opening. Music is not stored here, so its toggle shows the default.
    PrefsHandler::SetPrefValue(PrefsAttribute::SoundsStatus, false);
    app->ShowSettings();
    EXPECT_FALSE(settings()->soundsToggleBtn->isOn());
    EXPECT_TRUE(settings()->musicToggleBtn->isOn());

    app->PlayDefaultBgMusic();
    auto* music = app->audioHandler()->_bgAudioSource.get();
    ASSERT_NE(music, nullptr);
    Frames(2);
    ASSERT_TRUE(music->isPlaying());
    // SetIsOn has to trigger the change handler. No frame is stepped before the checks, so the
    // preference and the audio source must both change within this call.
    settings()->musicToggleBtn->SetIsOn(false);
    EXPECT_FALSE(PrefsHandler::GetStatus(PrefsAttribute::MusicStatus));
    EXPECT_FALSE(music->isPlaying());
    settings()->musicToggleBtn->SetIsOn(true);
    EXPECT_TRUE(PrefsHandler::GetStatus(PrefsAttribute::MusicStatus));
    EXPECT_TRUE(music->isPlaying());
    // Full volume after switching back on rules out music that plays but stays muted.
    EXPECT_FLOAT_EQ(music->volume(), 1.f);

    settings()->soundsToggleBtn->SetIsOn(true);
    EXPECT_TRUE(PrefsHandler::GetStatus(PrefsAttribute::SoundsStatus));
}

TEST_F(SettingsTest, BackKeyClosesTheSettingsPanel) {
    app->ShowSettings();
    // Both waits let the panel's opening and closing finish before its state is read.
    Seconds(0.6f);
    EXPECT_TRUE(settings()->settings->activeSelf());
    Back();
    Seconds(0.6f);
    EXPECT_FALSE(settings()->IsShowing());
    EXPECT_FALSE(settings()->settings->activeSelf());
    // A count of 0 shows that the panel was also dropped from the back key handler's open popups,
    // not just hidden.
    EXPECT_EQ(app->backButtonHandler()->OpenPopupCount(), 0);
}

TEST_F(SettingsTest, SupportOpensTheMailWithTheDeviceDetails) {
    engine::AppConfig::Set("app.supportEmail", "help@example.org");
    engine::LogCapture log;
    // The first call opens a mail with an empty body and the second one with the device details,
    // so their order fixes the indexes used below.
    settings()->OnSupportClicked();
    settings()->CustomerSupport();
    ASSERT_EQ(Links().size(), 2u);
    EXPECT_EQ(Links()[0], "mailto:help@example.org?subject=FeedBack%20-%20Tinyvale%20Games&body=");
    // The three %0A are the blank lines above the details, left free for the user's own text. The
    // log check at the end looks for the same text before escaping.
    EXPECT_NE(Links()[1].find("&body=%0A%0A%0AApp%20Name%20-%20"), std::string::npos);
    EXPECT_NE(Links()[1].find("%0AApp%20version%20-%20"), std::string::npos);
    EXPECT_NE(Links()[1].find("%0ADevice%20Type%20-%20"), std::string::npos);
    EXPECT_NE(Links()[1].find("%20MB"), std::string::npos);
    EXPECT_TRUE(log.Contains("CustomerSupport message ::: \n\n\nApp Name - "));
}

TEST(SupportMail, TheGraphicsLinesSayWhatTheContextReportsAndNoMadeUpMemory) {
    auto* device = engine::GraphicsDevice::Ensure();
    // GTEST_SKIP leaves the test at once, so glGetString below is only reached with a graphics
    // device.
    if (!device) GTEST_SKIP() << "no GL context here";
    const std::string message = KidsAppPlugin::SettingsHandler::DeviceInformationMessage();
    const std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    EXPECT_NE(message.find("\nGraphics Device Name - " + renderer + " ("), std::string::npos) << message;
    // An empty optional means that the driver gives no figure. The message must then say
    // "unknown"; with 4096 it must say "4096 MB".
    const std::optional<int> vram = device->VideoMemoryMb();
    const std::string memory = vram ? std::to_string(*vram) + " MB" : "unknown";
    EXPECT_NE(message.find("\nGraphics Memory Size - " + memory), std::string::npos) << message;
    EXPECT_EQ(message.find("Graphics Memory Size - 0 MB"), std::string::npos);
}

TEST_F(SettingsTest, RateButtonOpensThisAppsStorePage) {
    settings()->OnRateUsClicked();
    ASSERT_EQ(Links().size(), 1u);
    EXPECT_NE(Links()[0].find("/store/apps/details?id="), std::string::npos);
    EXPECT_TRUE(engine::Links::IsAllowed(PluginManager::RateUsStoreLink()));
}

} // namespace
