/*
 * Exercises the settings store, which keeps typed values in memory and writes them to an SQLite
 * file when saved or closed. The fixture gives each test its own file, and Restart closes and
 * reopens it to show what really reached the disk. Later tests replace the file with damaged bytes
 * or kill a writing process, then check what the next open recovers. Settings is static and
 * shared, so it has to be closed before its file is replaced and before the temporary folder goes
 * away.
 */
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"
#include "support/KillLoop.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <cmath>
#include <random>
#include <sqlite3.h>

using engine::Settings;
namespace Files = engine::Files;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Drops whatever an earlier test left open, since the store is shared by the whole
        // process.
        Settings::Close();
        path = dir / "settings.db";
    }
    // Runs before the members are destroyed, so the database is closed before dir removes its
    // folder.
    void TearDown() override { Settings::Close(); }
    // A restart of the program, as far as the settings can tell.
    void Restart() {
        // Closing also stores pending changes: tests call Restart without Save and still expect
        // their values afterwards.
        Settings::Close();
        ASSERT_TRUE(Settings::Open(path));
    }
    testing_support::TempDir dir;
    std::string path;
};

TEST_F(SettingsTest, ValuesKeepTheirTypeAcrossARestart) {
    ASSERT_TRUE(Settings::Open(path));
    Settings::SetInt("music", 0);
    // The lowest int, written as a subtraction because 2147483648 does not fit an int literal.
    Settings::SetInt("big", -2147483647 - 1);
    Settings::SetFloat("volume", 0.65f);
    Settings::SetString("AppOpenData", "{\"day\":\"2026-12-25\"}");
    // The length of 8 is four single bytes, one of them zero, plus a four-byte character. Without
    // it the string would end after "a".
    Settings::SetString("names", std::string("a\0b \xF0\x9F\x8E\x88", 8));
    // Keys are data, never SQL.
    Settings::SetInt("'; DROP TABLE settings; --", 7);
    Settings::SetString("", "empty key");
    Restart();

    // The default of 1 differs from the stored 0, so a lost key could not pass for the right
    // value.
    EXPECT_EQ(Settings::GetInt("music", 1), 0);
    EXPECT_EQ(Settings::GetInt("big"), -2147483647 - 1);
    EXPECT_FLOAT_EQ(Settings::GetFloat("volume"), 0.65f);
    EXPECT_EQ(Settings::GetString("AppOpenData"), "{\"day\":\"2026-12-25\"}");
    EXPECT_EQ(Settings::GetString("names"), std::string("a\0b \xF0\x9F\x8E\x88", 8));
    EXPECT_EQ(Settings::GetInt("'; DROP TABLE settings; --"), 7);
    EXPECT_EQ(Settings::GetString(""), "empty key");
    EXPECT_TRUE(Settings::HasKey("music"));
    EXPECT_FALSE(Settings::HasKey("sounds"));
}

TEST_F(SettingsTest, AGetOfAnotherTypeOrAMissingKeyAnswersTheDefault) {
    ASSERT_TRUE(Settings::Open(path));
    Settings::SetInt("i", 5);
    Settings::SetFloat("f", 2.5f);
    Settings::SetString("s", "5");
    // The first pass reads the values as set, the second after the Restart at the end of the loop
    // body, so memory and file must follow the same type rules.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "in memory" : "after restart");
        struct Case {
            const char* key;
            int asInt;
            float asFloat;
            std::string asString;
        };
        // Nothing is converted between types: the string "5" read as an int gives the default -1,
        // and the int 5 read as a string gives "def".
        for (const Case& c : {Case{"i", 5, -1.f, "def"}, Case{"f", -1, 2.5f, "def"}, Case{"s", -1, -1.f, "5"},
                              Case{"missing", -1, -1.f, "def"}}) {
            SCOPED_TRACE(c.key);
            EXPECT_EQ(Settings::GetInt(c.key, -1), c.asInt);
            EXPECT_EQ(Settings::GetFloat(c.key, -1.f), c.asFloat);
            EXPECT_EQ(Settings::GetString(c.key, "def"), c.asString);
        }
        EXPECT_EQ(Settings::GetInt("missing"), 0);
        EXPECT_EQ(Settings::GetFloat("missing"), 0.f);
        EXPECT_EQ(Settings::GetString("missing"), "");
        Restart();
    }
}

TEST_F(SettingsTest, OverwritesDeletionsAndDeleteAllReachTheFile) {
    ASSERT_TRUE(Settings::Open(path));
    Settings::SetInt("kind", 1);
    Settings::SetInt("gone", 1);
    Settings::SetInt("old", 1);
    // Saving first puts the rows into the file, so the changes below have to replace and delete
    // stored rows, not just pending ones.
    ASSERT_TRUE(Settings::Save());
    Settings::SetString("kind", "now a string");
    Settings::DeleteKey("gone");
    // Deleting a key that does not exist must do no harm.
    Settings::DeleteKey("never there");
    EXPECT_FALSE(Settings::HasKey("gone"));
    Restart();
    EXPECT_EQ(Settings::GetString("kind"), "now a string");
    // A key holds one value of one type, so the string has replaced the int instead of standing
    // beside it.
    EXPECT_EQ(Settings::GetInt("kind", -1), -1);
    EXPECT_FALSE(Settings::HasKey("gone"));
    EXPECT_TRUE(Settings::HasKey("old"));

    Settings::DeleteAll();
    // Set after DeleteAll with no save in between. The order has to be kept when storing, or the
    // deletion would take this value too.
    Settings::SetInt("after", 2);
    EXPECT_FALSE(Settings::HasKey("old"));
    Restart();
    EXPECT_FALSE(Settings::HasKey("old"));
    EXPECT_FALSE(Settings::HasKey("kind"));
    EXPECT_EQ(Settings::GetInt("after"), 2);
}

TEST_F(SettingsTest, WritesAreSeenAtOnceAndStoredOnlyBySaving) {
    ASSERT_TRUE(Settings::Open(path));
    EXPECT_FALSE(Settings::IsDirty());
    Settings::SetInt("OpenCount", 3);
    EXPECT_EQ(Settings::GetInt("OpenCount"), 3);
    EXPECT_TRUE(Settings::IsDirty());

    // Another reader of the file sees nothing until the save.
    auto storedKeys = [&] {
        // A second, read-only connection sees only what has been committed to the file.
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT count(*) FROM settings", -1, &st, nullptr);
        // A failed query gives -1, which cannot be confused with an empty table.
        int n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
        // The statement has to be finalized first, because sqlite3_close refuses to close a
        // connection that still has one.
        sqlite3_finalize(st);
        sqlite3_close(db);
        return n;
    };
    // Zero, not -1: opening alone has already created the table.
    EXPECT_EQ(storedKeys(), 0);
    ASSERT_TRUE(Settings::SaveIfDirty());
    EXPECT_FALSE(Settings::IsDirty());
    EXPECT_EQ(storedKeys(), 1);

    // Setting the same value again is no change.
    Settings::SetInt("OpenCount", 3);
    EXPECT_FALSE(Settings::IsDirty());
}

TEST_F(SettingsTest, DefaultFileLivesInTheDataFolder) {
    engine::Paths::SetDataDir(dir / "data");
    // Without a path, Open uses settings.db in the data folder.
    ASSERT_TRUE(Settings::Open());
    EXPECT_EQ(Settings::FilePath(), dir / "data/settings.db");
    Settings::SetInt("x", 1);
    Settings::Close();
    EXPECT_TRUE(Files::IsFile(dir / "data/settings.db"));
    // The override is shared with the other tests in the process, so it is taken back here.
    engine::Paths::SetDataDir("");
}

TEST_F(SettingsTest, WithoutAFileSettingsLiveInMemoryAndSayItOnce) {
    engine::LogCapture log;
    // No file has been opened at this point, yet writing and reading must work.
    Settings::SetInt("sounds", 1);
    EXPECT_EQ(Settings::GetInt("sounds"), 1);
    EXPECT_TRUE(Settings::HasKey("sounds"));
    // Save reports false because nothing was stored, even though the value is still readable.
    EXPECT_FALSE(Settings::Save());
    Settings::SetString("name", "x");
    EXPECT_EQ(log.Count("memory only"), 1);
    EXPECT_FALSE(Settings::IsOpen());

    // A folder that cannot exist: the open fails, the program carries on in memory.
    ASSERT_TRUE(Files::WriteTextAtomic(dir / "file", "x"));
    // "file" is a plain file, so no folder of that name can hold a database. Clearing the log lets
    // the last count cover only what follows.
    log.Clear();
    EXPECT_FALSE(Settings::Open(dir / "file/settings.db"));
    EXPECT_TRUE(log.Contains("memory only"));
    Settings::SetInt("music", 0);
    EXPECT_EQ(Settings::GetInt("music", 1), 0);
    EXPECT_FALSE(Settings::Save());
    // The failed open gives the notice once more, and the later write and save do not repeat it.
    EXPECT_EQ(log.Count("memory only"), 1);
}

// The same seed gives the same bytes, so a failing case can be repeated. Each byte is the low
// eight bits of one generator value.
std::vector<uint8_t> RandomBytes(size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<uint8_t> bytes(n);
    for (auto& b : bytes) b = static_cast<uint8_t>(rng());
    return bytes;
}

TEST_F(SettingsTest, ACorruptFileIsMovedAsideAndAFreshOneStarted) {
    std::vector<uint8_t> headerThenJunk = RandomBytes(8192, 2);
    const char header[] = "SQLite format 3";
    // sizeof counts the closing zero, so 16 bytes are copied: the full signature at the start of
    // an SQLite file. The rest stays junk.
    std::copy(header, header + sizeof header, headerThenJunk.begin());
    // A real settings file with enough rows to span many pages.
    ASSERT_TRUE(Settings::Open(path));
    for (int i = 0; i < 2000; ++i) Settings::SetString("key" + std::to_string(i), std::string(100, 'x'));
    Settings::Close();
    std::vector<uint8_t> real = *Files::ReadBytes(path);
    // The 2000 values alone take 200,000 bytes. The check makes sure that half a file is still
    // many pages and that 4096 junk bytes fit after the middle.
    ASSERT_GT(real.size(), 64u * 1024);
    std::vector<uint8_t> truncated(real.begin(), real.begin() + real.size() / 2);
    std::vector<uint8_t> damaged = real;
    std::vector<uint8_t> junk = RandomBytes(4096, 3);
    std::copy(junk.begin(), junk.end(), damaged.begin() + damaged.size() / 2);

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases = {{"random bytes", RandomBytes(4096, 1)},
                               {"database header, then junk", headerThenJunk},
                               {"truncated database", truncated},
                               {"database with a damaged page", damaged}};

    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        // The file must not be open in the store while its bytes are replaced.
        Settings::Close();
        ASSERT_TRUE(Files::WriteBytesAtomic(path, cases[i].bytes));
        engine::LogCapture log;
        ASSERT_TRUE(Settings::Open(path));
        EXPECT_TRUE(log.Contains("corrupt"));
        // Files set aside earlier are kept, so the number rises with each case: the third one ends
        // in ".corrupt-3".
        std::string aside = path + ".corrupt-" + std::to_string(i + 1);
        // The damaged file is preserved byte for byte, so its content is still there to be
        // examined.
        EXPECT_EQ(Files::ReadBytes(aside), cases[i].bytes);
        EXPECT_FALSE(Settings::HasKey("anything"));

        Settings::SetInt("fresh", static_cast<int>(i));
        // The replacement has to be a working database, not just an empty store in memory.
        Restart();
        EXPECT_EQ(Settings::GetInt("fresh", -1), static_cast<int>(i));
    }
}

TEST_F(SettingsTest, TheRowsADamagedFileStillHoldsAreKeptAndAnEmptyFileIsLogged) {
    ASSERT_TRUE(Settings::Open(path));
    for (int i = 0; i < 2000; ++i) Settings::SetString("key" + std::to_string(i), std::string(100, 'x'));
    Settings::SetInt("OpenCount", 41);
    Settings::Close();
    std::vector<uint8_t> real = *Files::ReadBytes(path);
    std::vector<uint8_t> damaged = real;
    std::vector<uint8_t> junk = RandomBytes(4096, 3);
    // Overwrites 4096 bytes in the middle and leaves the start of the file intact, so that rows on
    // both sides of the damage can still be read.
    std::copy(junk.begin(), junk.end(), damaged.begin() + damaged.size() / 2);
    ASSERT_TRUE(Files::WriteBytesAtomic(path, damaged));

    engine::LogCapture log;
    ASSERT_TRUE(Settings::Open(path));
    EXPECT_TRUE(log.Contains("corrupt"));
    EXPECT_TRUE(log.Contains("stored values read from the damaged file"));
    int kept = 0;
    // Counts the surviving keys instead of naming them, since which rows lie in the damaged part
    // depends on the file layout.
    for (int i = 0; i < 2000; ++i) kept += Settings::HasKey("key" + std::to_string(i)) ? 1 : 0;
    // One damaged page holds a few dozen rows of this size; the rest are read from either side.
    EXPECT_GT(kept, 1800);
    EXPECT_EQ(Settings::GetInt("OpenCount", -1), 41);
    // They are in the fresh file at once, not only in memory.
    Restart();
    EXPECT_EQ(Settings::GetInt("OpenCount", -1), 41);
    // Recovering rows must not change the copy that was set aside.
    EXPECT_EQ(Files::ReadBytes(path + ".corrupt-1"), damaged);

    Settings::Close();
    ASSERT_TRUE(Files::WriteBytesAtomic(path, std::vector<uint8_t>{}));
    // SQLite keeps its write-ahead log beside the database under this name. It is removed so that
    // the empty file stands alone.
    Files::Delete(path + "-wal");
    // A second capture, so the lines about the damaged file cannot satisfy this check.
    engine::LogCapture empty;
    ASSERT_TRUE(Settings::Open(path));
    EXPECT_TRUE(empty.Contains("is empty (0 bytes)"));
    EXPECT_FALSE(Settings::HasKey("OpenCount"));
}

TEST_F(SettingsTest, AKillAtAnyMomentLosesNothingThatWasSaved) {
    // The fixed seed repeats the same kill points on each run.
    std::mt19937 rng(20261225);
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int killAfter = std::uniform_int_distribution<int>(1, 40)(rng);
        int64_t saved = testing_support::RunAndKill(
            [&](const std::function<void(int64_t)>& report) {
                engine::Log::SetConsoleLevel(engine::LogLevel::Error);
                if (!Settings::Open(path)) ::_exit(2);
                // The child continues from the stored count; in the first round the key is missing
                // and reads as 0, so it starts at 1.
                int start = Settings::GetInt("count") + 1;
                for (int i = start; i < start + 100000; ++i) {
                    // Each save carries three values that belong together. For i = 6 they are
                    // count 6, "s6" with "v6", and half 3.0, so a partly stored save would show as
                    // a mismatch.
                    Settings::SetInt("count", i);
                    Settings::SetString("s" + std::to_string(i), "v" + std::to_string(i));
                    Settings::SetFloat("half", i * 0.5f);
                    // Only a save that succeeded is reported, so a reported number is a promise
                    // the file has to keep.
                    if (!Settings::Save()) ::_exit(2);
                    report(i);
                }
            },
            killAfter);
        ASSERT_GT(saved, 0);

        engine::LogCapture log;
        ASSERT_TRUE(Settings::Open(path));
        // A file left by a killed writer must open as a normal one and not be set aside as
        // damaged.
        EXPECT_FALSE(log.Contains("corrupt"));
        int count = Settings::GetInt("count");
        // The child may have finished one more save than it managed to report.
        EXPECT_GE(count, saved);
        EXPECT_LE(count, saved + 1);
        // Each save is all or nothing.
        EXPECT_EQ(Settings::GetFloat("half"), count * 0.5f);
        // The next string is written in the same save as its count, so it must not be there
        // without it.
        EXPECT_FALSE(Settings::HasKey("s" + std::to_string(count + 1)));
        // Starts at 1 each time, so the saves of all earlier rounds are checked again along with
        // the new ones.
        for (int j = 1; j <= count; ++j) ASSERT_EQ(Settings::GetString("s" + std::to_string(j)), "v" + std::to_string(j));
        // Closed before the next round, so the next child has to open the file itself.
        Settings::Close();
    }
}

} // namespace
