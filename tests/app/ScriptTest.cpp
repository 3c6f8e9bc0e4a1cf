/*
 * Checks the parsers for scripts and for command-line options by feeding them literal text and
 * reading back what they return. ParseScript yields a list of commands and a list of errors, so a
 * bad line costs that line and not the whole script. ParseOptions is all or nothing: it gives a
 * filled options value, or nothing along with a message in err.
 */
#include "app/src/Script.h"

#include <gtest/gtest.h>

using tinyvale::program::ParseScript;
using Kind = tinyvale::program::ScriptCommand::Kind;

TEST(Script, ParsesEveryCommand) {
    // The comment, the CRLF ending and the trailing blank line may yield neither a command nor an
    // error, so eight written lines give seven commands.
    auto s = ParseScript("# tour\nwait 1.5\ntap 0.5 0.25\r\ndrag 0 0 1 1 0.3\nback\nscreenshot out/home shot.png\nopen-game Balloons\nquit\n\n");
    ASSERT_TRUE(s.errors.empty());
    ASSERT_EQ(s.commands.size(), 7u);
    EXPECT_EQ(s.commands[0].kind, Kind::Wait);
    EXPECT_FLOAT_EQ(s.commands[0].seconds, 1.5f);
    EXPECT_FLOAT_EQ(s.commands[1].y1, 0.25f);
    EXPECT_FLOAT_EQ(s.commands[2].seconds, 0.3f);
    EXPECT_EQ(s.commands[4].text, "out/home shot.png");
    EXPECT_EQ(s.commands[5].text, "Balloons");
    EXPECT_EQ(s.commands[6].kind, Kind::Quit);
    EXPECT_EQ(s.commands[6].line, 8);
}

TEST(Script, WaitsAndDragsUpToTheBoundAreTaken) {
    // 600 is still taken for wait and drag, and so is a wait of 0; 600.5 and 601 are refused
    // further down.
    auto s = ParseScript("wait 600\ndrag 0 0 1 1 600\nwait 0\n");
    EXPECT_TRUE(s.errors.empty());
    EXPECT_EQ(s.commands.size(), 3u);
}

TEST(Script, TiltTakesGAndShakeTakesSeconds) {
    auto s = ParseScript("tilt 0.5 -0.25 -0.8\nshake 2.5\ntilt -4 4 0\n");
    ASSERT_TRUE(s.errors.empty());
    ASSERT_EQ(s.commands.size(), 3u);
    EXPECT_EQ(s.commands[0].kind, Kind::Tilt);
    EXPECT_FLOAT_EQ(s.commands[0].x1, 0.5f);
    EXPECT_FLOAT_EQ(s.commands[0].y1, -0.25f);
    EXPECT_FLOAT_EQ(s.commands[0].x2, -0.8f);
    EXPECT_EQ(s.commands[1].kind, Kind::Shake);
    EXPECT_FLOAT_EQ(s.commands[1].seconds, 2.5f);
}

TEST(Script, OpenSceneTakesAScreenNumber) {
    auto s = ParseScript("open-scene 4\n");
    ASSERT_TRUE(s.errors.empty());
    ASSERT_EQ(s.commands.size(), 1u);
    EXPECT_EQ(s.commands[0].kind, Kind::OpenScene);
    EXPECT_EQ(s.commands[0].scene, 4);
}

TEST(Script, BadLinesAreReportedAndSkipped) {
    const char* bad[] = {"wait", "wait -1", "wait x", "tap 0.5", "tap 2 0", "tap 0.1 0.2 0.3", "drag 0 0 1 1",
                         "back now", "screenshot", "open-game   ", "jump 1", "wait nan",
                         "open-scene", "open-scene x", "open-scene 1.5", "open-scene -1", "open-scene 4 5",
                         // Waits and drags past the bound: days of frames, or a frame count that wraps.
                         "wait 3e7", "wait 4e7", "wait 1e30", "wait 600.5", "drag 0 0 1 1 601", "drag 0 0 1 1 1e30",
                         "tilt", "tilt 0 0", "tilt 0 0 -1 2", "tilt 5 0 -1", "tilt 0 nan -1", "shake", "shake -1",
                         "shake 601", "shake 1 2"};
    for (const char* line : bad) {
        // The valid quit after the bad line proves that parsing goes on: exactly one error, and
        // quit as the sole command left.
        auto s = ParseScript(std::string(line) + "\nquit\n");
        EXPECT_EQ(s.errors.size(), 1u) << line;
        ASSERT_EQ(s.commands.size(), 1u) << line;
        EXPECT_EQ(s.commands[0].kind, Kind::Quit);
    }
}

#include "app/src/Options.h"

TEST(Options, ParsesAndRefusesBadValues) {
    using tinyvale::program::ParseOptions;
    std::string err;
    const char* ok[] = {"tinyvale", "--headless", "--seed", "7", "--frames", "600", "--log-json", "--size", "800x600", "--data-dir", "/tmp/x"};
    auto o = ParseOptions(11, ok, err);
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->headless && o->logJson);
    EXPECT_EQ(o->seed, 7u);
    EXPECT_EQ(o->frames, 600);
    EXPECT_EQ(o->width, 800);
    EXPECT_EQ(o->dataDir, "/tmp/x");
    const char* bad[][2] = {{"--frames", "-3"}, {"--seed", "x"}, {"--size", "12"}, {"--bogus", ""}, {"--script", nullptr}};
    for (auto& b : bad) {
        // A null second entry means the option stands last with no value, so argc drops to 2 and
        // the null is not counted as an argument.
        const char* argv[3] = {"tinyvale", b[0], b[1]};
        // err is reused between rows; an old message would satisfy the check below.
        err.clear();
        EXPECT_FALSE(ParseOptions(b[1] ? 3 : 2, argv, err)) << b[0];
        EXPECT_FALSE(err.empty());
    }
}
