/*
 * Pins how the sound and music switches are stored, how the boolean helpers use the same settings
 * store, and when the developer log writes. The raw integers are read through Settings beside the
 * PrefsHandler answers, so a change in either the stored form or its reading shows up. The log
 * tests capture engine output with the app's showLog flag off and on, and with no app object
 * present.
 */
#include <gtest/gtest.h>

#include "AppTestFixture.h"
#include "core/Log.h"
#include "core/PrefsHandler.h"
#include "engine/core/Log.h"

using namespace apptest;
using engine::Settings;
using KidsAppPlugin::PrefsAttribute;
using KidsAppPlugin::PrefsHandler;
using KidsAppPlugin::Modules::Misc::Log;

namespace {
using PrefsTest = apptest::SettingsFixture;
using DeveloperLogTest = AppFixture;
} // namespace

TEST_F(PrefsTest, SwitchesStartOnAndAreStoredByTheFirstRead) {
    for (auto [attr, key] : {std::pair{PrefsAttribute::SoundsStatus, "sounds"}, std::pair{PrefsAttribute::MusicStatus, "music"}}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(Settings::HasKey(key));
        // Reading has a side effect: a missing key is answered as on and stored as 1, so the
        // HasKey check has to come before this call.
        EXPECT_TRUE(PrefsHandler::GetStatus(attr));
        EXPECT_EQ(Settings::GetInt(key, -1), 1);
        EXPECT_FALSE(Settings::IsDirty());
        PrefsHandler::SetPrefValue(attr, false);
        // The store is clean after the first read and again after SetPrefValue, whereas SetBool in
        // the next test leaves it dirty for the caller to save.
        EXPECT_FALSE(Settings::IsDirty());
        EXPECT_FALSE(PrefsHandler::GetStatus(attr));
        Settings::SetInt(key, 7); // anything but 1 is off
        EXPECT_FALSE(PrefsHandler::GetStatus(attr));
    }
}

TEST_F(PrefsTest, BooleanHelpersReadMissingAsFalseAndDoNotSave) {
    EXPECT_FALSE(PrefsHandler::HasKey("flag"));
    EXPECT_FALSE(PrefsHandler::GetBool("flag"));
    PrefsHandler::SetBool("flag", true);
    EXPECT_TRUE(PrefsHandler::HasKey("flag"));
    EXPECT_TRUE(PrefsHandler::GetBool("flag"));
    EXPECT_TRUE(Settings::IsDirty());
    PrefsHandler::SetBool("flag", false);
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(Settings::GetInt("flag", -1), 0);
}

TEST_F(DeveloperLogTest, WritesOnlyWhileTheSwitchIsOn) {
    engine::LogCapture log;
    app->showLog = false;
    Log::Print("x");
    Log::PrintWarning("y");
    Log::PrintError("z");
    EXPECT_TRUE(log.Lines().empty());
    app->showLog = true;
    Log::Print("x");
    Log::PrintWarning("y");
    Log::PrintError("z");
    EXPECT_TRUE(log.Contains("Developer Logs: x"));
    EXPECT_TRUE(log.Contains("Developer WarningLogs: y"));
    EXPECT_TRUE(log.Contains("Developer ErrorLogs: z"));
}

TEST(DeveloperLogWithoutApp, WritesNothingAndDoesNotCrash) {
    engine::Engine engine;
    engine::LogCapture log;
    Log::Print("before the app object");
    EXPECT_FALSE(log.Contains("before the app object"));
}
