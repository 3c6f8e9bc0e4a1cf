/*
 * Runs the file helpers against temporary folders: decoding text, making, listing and deleting
 * folders, and above all replacing files atomically. An atomic write goes to a hidden temporary
 * file that is then renamed over the target, so the tests look for whole old or whole new content
 * and for stray temporary files. Failures are checked twice, by the returned value and by the
 * captured log. The last tests cover picking a free name and sweeping temporary files that dead
 * writers left.
 */
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "support/KillLoop.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <unistd.h>
#include <random>
#include <sys/stat.h>

namespace Files = engine::Files;

namespace {

TEST(Files, TextIsDecodedToUtf8) {
    using namespace std::string_literals;
    struct Case {
        const char* name;
        std::string bytes;
        std::string text;
    };
    // Byte order marks choose the encoding and are dropped from the text. Half a surrogate pair or
    // a single trailing byte becomes the replacement character U+FFFD instead of failing the whole
    // text. The s suffix keeps the zero bytes, where a plain literal would end at the first one.
    const Case cases[] = {
        {"plain", "h\xC3\xA9llo", "h\xC3\xA9llo"},
        {"utf-8 mark", "\xEF\xBB\xBFhi", "hi"},
        {"only a utf-8 mark", "\xEF\xBB\xBF", ""},
        {"utf-16 le", "\xFF\xFEh\0\xE9\0"s, "h\xC3\xA9"},
        {"utf-16 be", "\xFE\xFF\0h\0\xE9"s, "h\xC3\xA9"},
        {"utf-16 le, pair and three-byte", "\xFF\xFE\x3C\xD8\x88\xDF\xAC\x20"s, "\xF0\x9F\x8E\x88\xE2\x82\xAC"},
        {"utf-16 unpaired half", "\xFF\xFE\x3C\xD8h\0"s, "\xEF\xBF\xBDh"},
        {"utf-16 lone low half", "\xFE\xFF\xDC\x00"s, "\xEF\xBF\xBD"},
        {"utf-16 odd byte", "\xFF\xFEh\0x"s, "h\xEF\xBF\xBD"},
        {"empty", "", ""},
    };
    testing_support::TempDir tmp;
    for (const Case& c : cases) {
        EXPECT_EQ(Files::DecodeText(c.bytes), c.text) << c.name;
        // The raw bytes go to disk unchanged, so the read below shows that ReadText decodes just
        // as DecodeText does.
        ASSERT_TRUE(Files::WriteTextAtomic(tmp / "t.txt", c.bytes));
        EXPECT_EQ(Files::ReadText(tmp / "t.txt"), c.text) << c.name;
    }
}

TEST(Files, FoldersAndListingAndDeleting) {
    testing_support::TempDir tmp;
    ASSERT_TRUE(Files::MakeDirs(tmp / "a/b/c"));
    EXPECT_TRUE(Files::MakeDirs(tmp / "a/b/c"));
    EXPECT_TRUE(Files::IsDirectory(tmp / "a/b"));
    ASSERT_TRUE(Files::WriteTextAtomic(tmp / "a/z.txt", "z"));
    ASSERT_TRUE(Files::WriteTextAtomic(tmp / "a/y.txt", "y"));
    ASSERT_TRUE(Files::WriteTextAtomic(tmp / "a/b/deep/file.txt", "made its folders"));
    // The names come back sorted, although z was written first, and the folder b is left out.
    EXPECT_EQ(Files::ListFiles(tmp / "a"), (std::vector<std::string>{"y.txt", "z.txt"}));
    EXPECT_TRUE(Files::ListFiles(tmp / "missing").empty());
    EXPECT_TRUE(Files::IsFile(tmp / "a/y.txt"));
    EXPECT_FALSE(Files::IsDirectory(tmp / "a/y.txt"));
    // A plain file stands where a parent folder would be needed, so this has to fail.
    EXPECT_FALSE(Files::MakeDirs(tmp / "a/y.txt/sub"));

    EXPECT_TRUE(Files::Delete(tmp / "a/y.txt"));
    EXPECT_FALSE(Files::Exists(tmp / "a/y.txt"));
    // Deleting what is already gone counts as success, so callers need not check first.
    EXPECT_TRUE(Files::Delete(tmp / "a/y.txt"));
    {
        engine::LogCapture log;
        // Delete refuses a folder that still has content and logs it; only DeleteTree removes
        // recursively.
        EXPECT_FALSE(Files::Delete(tmp / "a/b"));
        EXPECT_FALSE(log.Lines().empty());
    }
    EXPECT_TRUE(Files::Exists(tmp / "a/b/deep/file.txt"));

    // A link inside the tree is removed, not followed.
    ASSERT_TRUE(Files::WriteTextAtomic(tmp / "outside/keep.txt", "keep"));
    ASSERT_EQ(::symlink((tmp / "outside").c_str(), (tmp / "a/b/link").c_str()), 0);
    EXPECT_TRUE(Files::DeleteTree(tmp / "a"));
    EXPECT_FALSE(Files::Exists(tmp / "a"));
    EXPECT_EQ(Files::ReadText(tmp / "outside/keep.txt"), "keep");
    EXPECT_TRUE(Files::DeleteTree(tmp / "a"));
}

TEST(Files, ReadFailuresAreLoggedAndAnswerNothing) {
    testing_support::TempDir tmp;
    engine::LogCapture log;
    EXPECT_FALSE(Files::ReadBytes(tmp / "missing").has_value());
    EXPECT_FALSE(Files::ReadText(tmp.path()).has_value());
    // One line for each failed read: the missing path and the folder read as a file.
    EXPECT_EQ(log.Lines().size(), 2u);
    // An empty file is a successful read with no bytes, which callers can tell apart from the
    // nullopt of a failure.
    ASSERT_TRUE(Files::WriteBytesAtomic(tmp / "empty", {}));
    EXPECT_EQ(Files::ReadBytes(tmp / "empty"), std::vector<uint8_t>{});
}

TEST(Files, AFailedWriteLeavesTheOldFileAndNoLeftovers) {
    testing_support::TempDir tmp;
    ASSERT_TRUE(Files::WriteTextAtomic(tmp / "d/f.txt", "old"));
    ASSERT_TRUE(Files::MakeDirs(tmp / "d/folder"));
    engine::LogCapture log;
    // The target is a folder: the rename fails.
    EXPECT_FALSE(Files::WriteTextAtomic(tmp / "d/folder", "new"));
    // A trailing slash leaves no file name to write to.
    EXPECT_FALSE(Files::WriteTextAtomic(tmp / "d/", "new"));
    EXPECT_GE(log.Lines().size(), 2u);
    EXPECT_EQ(Files::ReadText(tmp / "d/f.txt"), "old");
    EXPECT_TRUE(Files::IsDirectory(tmp / "d/folder"));
    // No temporary file is left behind (they are hidden, so list every entry).
    int entries = 0;
    for (auto& e : std::filesystem::directory_iterator(tmp / "d")) {
        ++entries;
        EXPECT_TRUE(e.path().filename() == "f.txt" || e.path().filename() == "folder") << e.path();
    }
    // Just f.txt and folder: a failed write also has to remove its own temporary file.
    EXPECT_EQ(entries, 2);
}

TEST(Files, AKilledWriterLeavesEitherTheOldOrTheNewContent) {
    testing_support::TempDir tmp;
    const std::string path = tmp / "level.json";
    // Large enough that a write takes many system calls.
    auto content = [](int64_t n) { return std::string(256 * 1024, static_cast<char>('a' + n % 26)); };
    // Write n is one letter repeated, so 0 gives all 'a' and 27 all 'b'. Neighbouring numbers
    // differ in every byte, so a mix of two writes equals neither.
    ASSERT_TRUE(Files::WriteTextAtomic(path, content(0)));
    std::mt19937 rng(7);
    int64_t written = 0;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int64_t start = written + 1;
        // The fixed seed makes the kill points repeat from run to run.
        int killAfter = std::uniform_int_distribution<int>(1, 10)(rng);
        int64_t reported = testing_support::RunAndKill(
            [&](const std::function<void(int64_t)>& report) {
                for (int64_t n = start; n < start + 10000; ++n) {
                    // _exit ends the child at once, without exit handlers or stream flushing.
                    if (!Files::WriteTextAtomic(path, content(n))) ::_exit(2);
                    report(n);
                }
            },
            killAfter);
        // At least one write of this round must have been reported, otherwise the kill proved
        // nothing.
        ASSERT_GE(reported, start);
        auto text = Files::ReadText(path);
        ASSERT_TRUE(text.has_value());
        // The last reported write, or the one after it if it got as far as the rename.
        EXPECT_TRUE(*text == content(reported) || *text == content(reported + 1));
        // Carry on from what is really on disk. If 7 was reported but the file holds write 8, the
        // next round starts at 9.
        written = *text == content(reported) ? reported : reported + 1;
    }
    // Whatever temporary files the kills left behind are not listed as content.
    EXPECT_EQ(Files::ListFiles(tmp.path()), std::vector<std::string>{"level.json"});
}

} // namespace

namespace {

// Unlike Files::ListFiles this also returns folders and hidden files, so temporary files show up.
// Sorting is needed because directory_iterator gives no fixed order.
std::vector<std::string> EveryEntry(const std::string& dir) {
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(Files, ANewFileTakesTheFirstFreeNameAndReplacesNothing) {
    testing_support::TempDir tmp;
    ASSERT_TRUE(Files::WriteTextAtomic(tmp / "a.txt", "old"));
    // Candidates are numbered from 0: a.txt, a1.txt, a2.txt and so on.
    auto name = [](int n) { return n == 0 ? std::string("a.txt") : "a" + std::to_string(n) + ".txt"; };
    const std::vector<uint8_t> bytes = {'n', 'e', 'w'};
    EXPECT_EQ(Files::WriteBytesAtomicNew(tmp.path(), name, bytes, 5), tmp / "a1.txt");
    EXPECT_EQ(Files::WriteBytesAtomicNew(tmp.path(), name, bytes, 5), tmp / "a2.txt");
    EXPECT_EQ(Files::ReadText(tmp / "a.txt"), "old");
    EXPECT_EQ(Files::ReadText(tmp / "a2.txt"), "new");
    engine::LogCapture log;
    // With a limit of 3 the candidates a.txt, a1.txt and a2.txt are all taken, so nothing is
    // written and no path is returned.
    EXPECT_EQ(Files::WriteBytesAtomicNew(tmp.path(), name, bytes, 3), std::nullopt);
    EXPECT_TRUE(log.Contains("every free name is taken"));
    EXPECT_EQ(EveryEntry(tmp.path()), (std::vector<std::string>{"a.txt", "a1.txt", "a2.txt"}));
}

TEST(Files, LeftoversOfWritersThatAreGoneAreSwept) {
    testing_support::TempDir tmp;
    // A temporary file carrying this process's own id is swept too, although the process is
    // running.
    const std::string mine = ".p.png.tmp-" + std::to_string(::getpid()) + "-3";
    // Process 1 always runs: its temporary file may still be written and stays.
    const std::vector<std::string> kept = {".p.png.tmp-1-0", ".x.tmp-abc", "p.png", "notes.tmp-1-2"};
    // The other kept names each miss part of the pattern: ".x.tmp-abc" has no process id, "p.png"
    // no temporary suffix and "notes.tmp-1-2" no leading dot.
    for (const auto& name : kept) ASSERT_TRUE(Files::WriteTextAtomic(tmp / name, "x"));
    ASSERT_TRUE(Files::WriteTextAtomic(tmp / mine, "x"));
    ASSERT_TRUE(Files::WriteTextAtomic(tmp / ("sub/" + mine), "x"));
    // The second argument decides whether subfolders are swept: the copy in sub survives this call
    // and goes with the next one.
    EXPECT_EQ(Files::RemoveAtomicWriteLeftovers(tmp.path(), false), 1);
    EXPECT_TRUE(Files::Exists(tmp / ("sub/" + mine)));
    EXPECT_EQ(Files::RemoveAtomicWriteLeftovers(tmp.path(), true), 1);
    auto left = EveryEntry(tmp.path());
    auto expected = kept;
    expected.push_back("sub");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
}

} // namespace
