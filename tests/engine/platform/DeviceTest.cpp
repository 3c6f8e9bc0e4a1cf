/*
 * Checks Device against an AppConfig the tests control: the fixture loads a small config text
 * before each test, and the tests then change single settings, environment variables or switches
 * and read the result back through Device. Both classes keep static state, so set-up and tear-down
 * reset them and no test sees what another one stored.
 */
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/AppConfig.h"
#include "engine/platform/Device.h"

#include <gtest/gtest.h>

#include <cstdlib>

using engine::AppConfig;
using engine::Device;
using engine::DeviceKind;

namespace {

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The later checks for "org.example.toys", "2.3.4" and a frame rate of 30 depend on this
        // text, so change them together.
        AppConfig::LoadFromText(R"({"app": {"identifier": "org.example.toys", "version": "2.3.4", "targetFrameRate": 30}})");
        Device::Reset();
    }
    void TearDown() override {
        AppConfig::Clear();
        Device::Reset();
    }
};

TEST_F(DeviceTest, LanguageFromSettingOrLocale) {
    struct Case {
        const char* setting;
        const char* lang;
        const char* code;
        const char* name;
    };
    // With LANG deciding, "pt_BR" is cut to "pt", and the unlisted "xx" keeps its code but is
    // named Unknown. In the last row the setting "fr-CA" wins over a German LANG.
    const Case cases[] = {
        {"", "de_DE.UTF-8", "de", "German"},
        {"", "C", "en", "English"},
        {"", "pt_BR", "pt", "Portuguese"},
        {"", "xx_YY", "xx", "Unknown"},
        {"fr-CA", "de_DE.UTF-8", "fr", "French"},
    };
    const char* saved[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    // The values are copied into strings because the pointer from getenv may not survive the
    // unsetenv that follows.
    std::vector<std::pair<std::string, std::string>> restore;
    for (const char* v : saved) {
        if (const char* value = std::getenv(v)) restore.emplace_back(v, value);
        ::unsetenv(v);
    }
    for (auto& c : cases) {
        ::setenv("LANG", c.lang, 1);
        AppConfig::Set("device.language", c.setting);
        EXPECT_EQ(Device::LanguageCode(), c.code) << c.lang;
        EXPECT_EQ(Device::SystemLanguage(), c.name) << c.lang;
    }
    ::unsetenv("LANG");
    // Only variables that were set before are put back. The checks above use EXPECT, so a failed
    // case still reaches this line.
    for (auto& [k, v] : restore) ::setenv(k.c_str(), v.c_str(), 1);
}

TEST_F(DeviceTest, IdentityAndKindFromSettings) {
    EXPECT_EQ(Device::AppIdentifier(), "org.example.toys");
    EXPECT_EQ(Device::AppVersion(), "2.3.4");
    EXPECT_EQ(Device::Kind(), DeviceKind::Desktop);
    AppConfig::Set("device.kind", "Handheld");
    EXPECT_EQ(Device::Kind(), DeviceKind::Handheld);
    EXPECT_STREQ(engine::DeviceKindName(Device::Kind()), "Handheld");
    engine::LogCapture log;
    // An unknown kind falls back to Desktop and names the setting in the log.
    AppConfig::Set("device.kind", "Toaster");
    EXPECT_EQ(Device::Kind(), DeviceKind::Desktop);
    EXPECT_TRUE(log.Contains("device.kind"));
    AppConfig::Set("device.model", "Test Tablet 10");
    EXPECT_EQ(Device::Model(), "Test Tablet 10");
}

TEST_F(DeviceTest, SwitchesAreStoredAndQuitReachesTheEngine) {
    EXPECT_EQ(Device::TargetFrameRate(), 30);
    Device::SetTargetFrameRate(60);
    EXPECT_EQ(Device::TargetFrameRate(), 60);
    // Zero is not kept as a rate: it reads back as -1.
    Device::SetTargetFrameRate(0);
    EXPECT_EQ(Device::TargetFrameRate(), -1);
    Device::SetScreenNeverSleeps(true);
    EXPECT_TRUE(Device::ScreenNeverSleeps());
    Device::SetMultiTouchEnabled(false);
    EXPECT_FALSE(Device::MultiTouchEnabled());

    engine::Engine engine;
    Device::RequestQuit();
    EXPECT_TRUE(Device::QuitRequested());
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(DeviceTest, VibrationWithoutRumbleIsNotedOnce) {
    engine::LogCapture log;
    Device::Vibrate(40);
    Device::Vibrate(0); // nothing to do
    Device::Vibrate(120);
    Device::CancelVibration();
    // Only the calls with 40 and 120 count. They are recorded even without a rumble device, and
    // the log mentions that just once.
    EXPECT_EQ(Device::VibrationCount(), 2);
    EXPECT_EQ(Device::LastVibrationMs(), 120);
    EXPECT_EQ(log.Count("no gamepad with rumble"), 1);
}

} // namespace
