/*
 * Checks the calendar helpers and the record of app starts per day. Each record case puts JSON
 * text under a settings key, runs one update for a fixed date, and compares the returned count,
 * the integers written back, the log, and both the filled tracker and the re-read JSON. The
 * settings store is shared by the cases, so it is wiped before each one.
 */
#include "core/AppOpenTracker.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "AppTestFixture.h"

using engine::Settings;

namespace {

// Passed in as today, so expected counts do not depend on the machine's clock.
constexpr CalendarDate kToday{2026, 12, 25};

using AppOpenRecordTest = apptest::SettingsFixture;

} // namespace

// Parsing needs both the exact shape and a real day: 2024-02-29 passes because 2024 is a leap
// year, 2026-02-29 does not, and 2026-1-05 fails for its missing zero.
TEST(CalendarDates, OnlyRealDaysInTheExactFormatParse) {
    struct Case {
        const char* text;
        bool ok;
    };
    for (const Case& c : {Case{"2026-12-25", true}, Case{"2024-02-29", true}, Case{"2026-02-29", false},
                          Case{"2026-13-01", false}, Case{"2026-1-05", false}, Case{"25/12/2026", false},
                          Case{"2026-12-25T10:00", false}, Case{"", false}, Case{"0000-01-01", false}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseIsoDate(c.text).has_value(), c.ok);
    }
    EXPECT_EQ(FormatIsoDate({2026, 3, 7}), "2026-03-07");
    EXPECT_EQ(DaysSinceEpoch({1970, 1, 1}), 0);
    EXPECT_EQ(DaysSinceEpoch({2027, 1, 1}) - DaysSinceEpoch({2026, 12, 25}), 7);
    // From 28 February to 1 March 2024 is 2 days, since the 29th lies between.
    EXPECT_EQ(DaysSinceEpoch({2024, 3, 1}) - DaysSinceEpoch({2024, 2, 28}), 2);
}

// The unique count spans the calendar from the earliest readable date through today, gaps
// included: 22 to 25 December gives 3 + 1 = 4 although only two days have entries. Unreadable and
// future dates do not lower it below 1. DayCountUser is the number of entries stored before the
// update plus one, and stays unwritten when there were none.
TEST_F(AppOpenRecordTest, DailyCountsFollowTheStoredRecord) {
    struct Case {
        const char* name;
        const char* stored; // null: no record yet
        int unique;
        int dayCountUser;   // -1: not written
        std::vector<DailyAppOpenData> after;
    };
    const Case cases[] = {
        {"first start ever", nullptr, 1, -1, {{"2026-12-25", 1}}},
        {"second start the same day", R"({"dailyData":[{"date":"2026-12-25","count":1}]})", 1, 2, {{"2026-12-25", 2}}},
        {"a later day, first day three days back", R"({"dailyData":[{"date":"2026-12-22","count":2}]})", 4, 2,
         {{"2026-12-22", 2}, {"2026-12-25", 1}}},
        {"earliest day is not the first entry",
         R"({"dailyData":[{"date":"2026-12-24","count":1},{"date":"2026-12-15","count":3}]})", 11, 3,
         {{"2026-12-24", 1}, {"2026-12-15", 3}, {"2026-12-25", 1}}},
        {"only date malformed", R"({"dailyData":[{"date":"25/12/2026","count":4}]})", 1, 2,
         {{"25/12/2026", 4}, {"2026-12-25", 1}}},
        {"malformed date beside a good one", R"({"dailyData":[{"date":"junk","count":1},{"date":"2026-12-24","count":1}]})",
         2, 3, {{"junk", 1}, {"2026-12-24", 1}, {"2026-12-25", 1}}},
        {"clock set back before every tracked day", R"({"dailyData":[{"date":"2027-01-03","count":1}]})", 1, 2,
         {{"2027-01-03", 1}, {"2026-12-25", 1}}},
        {"record that is not JSON", "{not json", 1, -1, {{"2026-12-25", 1}}},
        {"empty record", R"({"dailyData":[]})", 1, -1, {{"2026-12-25", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings::DeleteAll();
        if (c.stored) Settings::SetString("AppOpenData", c.stored);
        AppOpenTracker tracker;
        // The capture has to exist before the update, whose log lines it collects.
        engine::LogCapture log;
        AppOpenCount count = UpdateAppOpenRecord(kToday, tracker);

        EXPECT_EQ(count.uniqueDayCount, c.unique);
        // The fallback -99 is no expected count, so a missing key fails here.
        EXPECT_EQ(Settings::GetInt("UniqueDayCount", -99), c.unique);
        EXPECT_EQ(Settings::GetInt("DayCountUser", -1), c.dayCountUser);
        if (c.dayCountUser >= 0) {
            EXPECT_TRUE(log.Contains("Total Unique Days Tracked: " + std::to_string(c.unique)));
            EXPECT_TRUE(log.Contains("Total user Days Tracked: " + std::to_string(c.dayCountUser)));
        }
        auto reread = ParseAppOpenTracker(Settings::GetString("AppOpenData"));
        // Stops the test when nothing parses, because the loop below dereferences the result.
        ASSERT_TRUE(reread);
        for (const auto* t : {&tracker, &*reread}) {
            ASSERT_EQ(t->dailyData.size(), c.after.size());
            for (size_t i = 0; i < c.after.size(); ++i) {
                EXPECT_EQ(t->dailyData[i].date, c.after[i].date);
                EXPECT_EQ(t->dailyData[i].count, c.after[i].count);
            }
        }
        EXPECT_FALSE(Settings::IsDirty()); // saved to the file
    }
}

// Five entries go in and two come out: a numeric date, a bare string and an object without a date
// are dropped, while a missing count reads as 0.
TEST(AppOpenRecordJson, EntriesWithoutATextDateAreDroppedAndTheRestKept) {
    auto t = ParseAppOpenTracker(
        R"({"dailyData":[{"date":"2026-12-01","count":2},{"date":5,"count":1},"x",{"count":3},{"date":"2026-12-02"}],"extra":1})");
    ASSERT_TRUE(t);
    ASSERT_EQ(t->dailyData.size(), 2u);
    EXPECT_EQ(t->dailyData[0].count, 2);
    EXPECT_EQ(t->dailyData[1].date, "2026-12-02");
    EXPECT_EQ(t->dailyData[1].count, 0);
    EXPECT_FALSE(ParseAppOpenTracker("[1,2]"));
    // Writing back puts count before date and leaves out the unknown "extra" key.
    EXPECT_EQ(ToJson(*t), R"({"dailyData":[{"count":2,"date":"2026-12-01"},{"count":0,"date":"2026-12-02"}]})");
}
