/*
 * Covers the path helpers: pure string work such as joining, splitting and judging relative names,
 * and the lookup of the data, log, pictures and asset folders. The lookups depend on environment
 * variables, so those tests set them through ScopedEnv, usually with a temporary folder as HOME.
 * The data folder override is static state in Paths and has to be cleared again by the test that
 * sets it.
 */
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <cstdlib>

namespace Paths = engine::Paths;
namespace Files = engine::Files;

namespace {

TEST(Paths, SafeRelativeNamesStayInsideTheirFolder) {
    struct Case {
        std::string name;
        bool safe;
    };
    // Dots inside a name are fine, but a whole part of "." or ".." is refused, even in "a/..",
    // which would not leave the folder. Absolute paths, empty parts and backslashes are refused
    // too. The last row gives its length of 7 so that the zero byte stays in the string.
    const Case cases[] = {
        {"picture.png", true},
        {"Storage/pack1/balloon.png", true},
        {"..hidden..name", true},
        {".config", true},
        {"../escape.png", false},
        {"a/../../b", false},
        {"a/..", false},
        {"..", false},
        {".", false},
        {"./a", false},
        {"/etc/passwd", false},
        {"", false},
        {"a//b", false},
        {"a/", false},
        {"a\\..\\b", false},
        {std::string("a\0/../b", 7), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Paths::IsSafeRelative(c.name), c.safe) << '"' << c.name << '"';
        // JoinInside must agree with IsSafeRelative and return no path for a refused name.
        EXPECT_EQ(Paths::JoinInside("/data/Storage", c.name).has_value(), c.safe) << '"' << c.name << '"';
    }
    EXPECT_EQ(Paths::JoinInside("/data/Storage/", "a/b.png"), "/data/Storage/a/b.png");
}

TEST(Paths, JoinAndSplit) {
    EXPECT_EQ(Paths::Join("a", "b"), "a/b");
    // Slashes on both sides of the seam become one.
    EXPECT_EQ(Paths::Join("a/", "/b"), "a/b");
    EXPECT_EQ(Paths::Join("/", "b"), "/b");
    EXPECT_EQ(Paths::Join("", "b"), "b");
    EXPECT_EQ(Paths::Join("a", ""), "a");
    EXPECT_EQ(Paths::BaseName("a/b/c.png"), "c.png");
    EXPECT_EQ(Paths::BaseName("c.png"), "c.png");
    // The base name is whatever follows the last slash, so a path ending in one has an empty name.
    EXPECT_EQ(Paths::BaseName("a/"), "");
    EXPECT_EQ(Paths::DirName("a/b/c"), "a/b");
    EXPECT_EQ(Paths::DirName("c"), "");
    // The root keeps its slash, so "/c" is not mistaken for the bare "c", whose folder is empty.
    EXPECT_EQ(Paths::DirName("/c"), "/");
}

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    // A null value removes the variable for the scope. The old value is copied because the pointer
    // from getenv may not survive the change.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        // A variable that was not set before is removed again instead of being left empty.
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(Paths, DataFolderFollowsXdgAndTheOverrideAndIsMadeOnDemand) {
    testing_support::TempDir tmp;
    // Declared after tmp, so HOME is restored before the temporary folder goes away.
    ScopedEnv home("HOME", tmp.path().c_str());
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(Paths::DataDir(), tmp / ".local/share/tinyvale");
        // Asking for the folder is enough to create it; nothing else here made it.
        EXPECT_TRUE(Files::IsDirectory(tmp / ".local/share/tinyvale"));
    }
    {
        // A relative XDG value is invalid and ignored.
        ScopedEnv xdg("XDG_DATA_HOME", "relative/dir");
        EXPECT_EQ(Paths::DataDir(), tmp / ".local/share/tinyvale");
    }
    // The joined path is a temporary string, which is fine because setenv copies the value.
    ScopedEnv xdg("XDG_DATA_HOME", (tmp / "xdg").c_str());
    EXPECT_EQ(Paths::DataDir(), tmp / "xdg/tinyvale");
    EXPECT_EQ(Paths::LogsDir(), tmp / "xdg/tinyvale/logs");
    EXPECT_TRUE(Files::IsDirectory(tmp / "xdg/tinyvale/logs"));

    Paths::SetDataDir(tmp / "chosen/");
    // The override wins over XDG_DATA_HOME, and its trailing slash is dropped.
    EXPECT_EQ(Paths::DataDir(), tmp / "chosen");
    EXPECT_TRUE(Files::IsDirectory(tmp / "chosen"));
    Paths::SetDataDir("");
    EXPECT_EQ(Paths::DataDir(), tmp / "xdg/tinyvale");
}

TEST(Paths, PicturesFolderComesFromUserDirsElseHome) {
    testing_support::TempDir tmp;
    ScopedEnv home("HOME", tmp.path().c_str());
    // Without this variable the lookup uses .config under HOME, which is where the loop below
    // writes its file.
    ScopedEnv config("XDG_CONFIG_HOME", nullptr);
    EXPECT_EQ(Paths::PicturesDir(), tmp / "Pictures");

    struct Case {
        std::string line;
        std::string expected;
    };
    // A leading space is accepted and a trailing slash dropped. A value of just "$HOME/" means no
    // folder of its own, so it falls back to Pictures, as do relative, unterminated and commented
    // lines.
    const Case cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"", tmp / "Bilder"},
        {"  XDG_PICTURES_DIR=\"/srv/pics/\"", "/srv/pics"},
        {"XDG_PICTURES_DIR=\"$HOME/\"", tmp / "Pictures"},
        {"XDG_PICTURES_DIR=\"relative\"", tmp / "Pictures"},
        {"XDG_PICTURES_DIR=\"unterminated", tmp / "Pictures"},
        {"# XDG_PICTURES_DIR=\"/commented\"", tmp / "Pictures"},
    };
    for (const Case& c : cases) {
        std::string text = "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n" + c.line + "\n";
        // Each case overwrites the same file, so PicturesDir has to read it again on each call
        // instead of keeping an earlier result.
        ASSERT_TRUE(Files::WriteTextAtomic(tmp / ".config/user-dirs.dirs", text));
        EXPECT_EQ(Paths::PicturesDir(), c.expected) << c.line;
    }
}

TEST(Paths, AssetsFolderHonoursTheEnvironmentElseFindsOne) {
    {
        ScopedEnv env("TINYVALE_ASSETS", "/opt/tinyvale/assets");
        EXPECT_EQ(Paths::AssetsDir(), "/opt/tinyvale/assets");
    }
    ScopedEnv env("TINYVALE_ASSETS", nullptr);
    std::string dir = Paths::AssetsDir();
    // Where the folder is found depends on where the tests run, so only its last part is checked.
    EXPECT_EQ(Paths::BaseName(dir), "assets");
    EXPECT_FALSE(dir.empty());
}

} // namespace
