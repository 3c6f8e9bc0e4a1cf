#include "engine/platform/Links.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <fcntl.h>
#include <unistd.h>

using engine::Links;

namespace {

class LinksTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Headless mode keeps the tests from starting a real browser or mail program.
        Links::SetHeadless(true);
        Links::ClearOpenedInHeadless();
    }
    void TearDown() override {
        Links::SetHeadless(true);
        Links::ClearOpenedInHeadless();
    }
};

TEST_F(LinksTest, AllowedSchemesAreRecordedInHeadless) {
    const std::string links[] = {
        "https://example.org/help?lang=en#top",
        "http://example.org",
        "HTTPS://Example.org/Upper",
        "mailto:help@example.org?subject=FeedBack%20-%20Games&body=Hi%20there",
        "market://details?id=org.example.game",
        "itms-apps://apps.example.com/app/id123",
        "amzn://apps/android?p=org.example.game",
        "https://example.org/$(not-run)&a=1;b='2'",
    };
    // The scheme is matched without regard to case, and characters such as $( and ; are allowed
    // because the link is never meant to pass through a shell.
    for (const std::string& url : links) {
        SCOPED_TRACE(url);
        EXPECT_TRUE(Links::IsAllowed(url));
        EXPECT_TRUE(Links::Open(url));
    }
    std::vector<std::string> opened = Links::OpenedInHeadless();
    // This has to stop the test on a mismatch, because the loop below indexes links by the size of
    // opened.
    ASSERT_EQ(opened.size(), std::size(links));
    for (size_t i = 0; i < opened.size(); ++i) EXPECT_EQ(opened[i], links[i]);
}

TEST_F(LinksTest, RefusesOtherSchemesAndCharactersNoUrlHolds) {
    // Among the less obvious rows are a host with a user part before '@', broken percent escapes
    // such as "%zz" and "%4", raw bytes above ASCII, and an overlong link. The row with a zero
    // byte gives its length, 20 + 3 + 1 + 1 = 25, because the text would otherwise end at that
    // byte.
    const std::string refused[] = {
        "",
        "example.org/no-scheme",
        "javascript:alert(1)",
        "file:///etc/passwd",
        "ftp://example.org/file",
        "intent://scan#Intent;end",
        "data:text/html,hi",
        "-https://example.org",
        "https:",
        "https:/example.org",
        "https://",
        "https:///path-only",
        "https://trusted.example@evil.example/",
        "mailto:",
        "https://example.org/a b",
        "https://example.org/`id`",
        "https://example.org/x|sh",
        "https://example.org/\"quoted\"",
        "https://example.org/back\\slash",
        "https://example.org/<tag>",
        "https://example.org/{brace}",
        "https://example.org/caret^",
        "https://example.org/\nsecond-line",
        "https://example.org/\ttab",
        "https://example.org/\x1b[31m",
        std::string("https://example.org/nul\0x", 25),
        "https://example.org/\xc3\xa9",
        "https://example.org/%zz",
        "https://example.org/%4",
        "https://example.org/" + std::string(5000, 'a'),
    };
    engine::LogCapture log;
    for (const std::string& url : refused) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(Links::IsAllowed(url));
        EXPECT_FALSE(Links::Open(url));
    }
    EXPECT_TRUE(Links::OpenedInHeadless().empty());
    // IsAllowed and Open are both called for each link, yet one line is expected, so merely asking
    // must not log.
    EXPECT_EQ(log.Count("link refused"), static_cast<int>(std::size(refused)));
    // Some refused links hold line breaks or escape codes, which must not reach the log raw, where
    // they could fake lines or control a terminal.
    for (const std::string& line : log.Lines())
        for (char c : line) EXPECT_TRUE(c >= 0x20 && c <= 0x7e) << "log lines stay printable";
}

TEST_F(LinksTest, LogShowsNoQueryOrMessageText) {
    engine::LogCapture log;
    // The part after '?' can hold private text, so only what comes before it may be logged.
    ASSERT_TRUE(Links::Open("mailto:help@example.org?subject=Hi&body=my%20private%20note"));
    ASSERT_TRUE(Links::Open("https://example.org/page?token=SECRET7"));
    EXPECT_TRUE(log.Contains("mailto:help@example.org"));
    EXPECT_TRUE(log.Contains("https://example.org/page"));
    EXPECT_FALSE(log.Contains("private"));
    EXPECT_FALSE(log.Contains("SECRET7"));
}

// Outside headless mode the handler gets the link as one argument, with no shell in between.
// A stand-in xdg-open on PATH writes down what it was given.
TEST_F(LinksTest, HandlerGetsTheLinkAsOneArgumentWithoutAShell) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test runs at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("links-test-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path record = dir / "args";
    fs::path marker = dir / "pwned";
    // A descriptor the program holds open; the handler must not get it.
    int heldFd = ::open("/dev/null", O_RDONLY);
    // The descriptor is opened without O_CLOEXEC, so a started program would inherit it unless the
    // launch code closes it.
    ASSERT_GE(heldFd, 0);
    {
        // The script records three lines: the argument count, the first argument and the state of
        // the descriptor. It writes to a .tmp name and then moves it, so the wait below never
        // reads a half-written record. The block closes the stream before the script is run.
        std::ofstream script(dir / "xdg-open");
        script << "#!/bin/sh\n"
               << "if [ -e /proc/$$/fd/" << heldFd << " ]; then fd=inherited; else fd=closed; fi\n"
               << "printf '%s\\n' \"$#\" \"$1\" \"$fd\" > '" << record.string() << ".tmp'\n"
               << "mv '" << record.string() << ".tmp' '" << record.string() << "'\n";
    }
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);

    std::string url = "https://example.org/$(touch%20" + marker.string() + ")?a=1&b=2;c";
    Links::SetHeadless(false);
    bool opened = Links::Open(url);
    // Headless mode and PATH are put back before any assertion can end the test early.
    Links::SetHeadless(true);
    ::setenv("PATH", oldPath.c_str(), 1);
    ASSERT_TRUE(opened);

    // The handler is a separate process and may still be running when Open returns, so its record
    // is awaited for up to five seconds.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!fs::exists(record) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(fs::exists(record)) << "the stand-in handler ran";
    std::ifstream in(record);
    std::string count, argument, descriptor;
    std::getline(in, count);
    std::getline(in, argument);
    std::getline(in, descriptor);
    ::close(heldFd);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(argument, url);
    EXPECT_EQ(descriptor, "closed");
    EXPECT_FALSE(fs::exists(marker));
    // A link opened for real does not enter the headless record.
    EXPECT_TRUE(Links::OpenedInHeadless().empty());
    fs::remove_all(dir);
}

TEST_F(LinksTest, MissingHandlerFailsWithALogLine) {
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", "/nonexistent-dir-for-links-test", 1);
    engine::LogCapture log;
    Links::SetHeadless(false);
    // With no xdg-open to be found on PATH, Open has to report the failure itself instead of
    // returning true for a launch that never happened.
    bool opened = Links::Open("https://example.org/");
    Links::SetHeadless(true);
    ::setenv("PATH", oldPath.c_str(), 1);
    EXPECT_FALSE(opened);
    EXPECT_TRUE(log.Contains("xdg-open"));
}

} // namespace
