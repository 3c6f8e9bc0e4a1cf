#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The daily app-open record, kept as JSON text in the stored settings under "AppOpenData".
struct DailyAppOpenData {
    std::string date; // local calendar date, "yyyy-MM-dd"
    int count = 0;    // opens on that day
};

struct AppOpenTracker {
    std::vector<DailyAppOpenData> dailyData; // in the order the days were first seen
};

struct CalendarDate {
    int year = 1970, month = 1, day = 1;
    bool operator==(const CalendarDate&) const = default;
};

// Strictly "yyyy-MM-dd" naming a real day; nothing otherwise.
std::optional<CalendarDate> ParseIsoDate(std::string_view text);
std::string FormatIsoDate(CalendarDate date);
// Days since 1970-01-01 (negative before).
long long DaysSinceEpoch(CalendarDate date);
CalendarDate LocalToday();

// Entries that are not objects, or lack a text date, are dropped; nothing for text that is not JSON.
std::optional<AppOpenTracker> ParseAppOpenTracker(std::string_view json);
std::string ToJson(const AppOpenTracker& tracker);

// What counting an open tells the stored counters.
struct AppOpenCount {
    int uniqueDayCount = 1;            // days from the earliest tracked day to today, plus one
    std::optional<int> dayCountUser;   // entries before this open plus one; not set for a new record
};

// Counts one open on `today`: today's entry gains one, or a new day starts at one. Dates that do not
// parse play no part in the earliest day, so they cannot make the day count nonsense.
AppOpenCount CountOpen(AppOpenTracker& tracker, CalendarDate today);

// Reads "AppOpenData" into `tracker`, counts one open on `today`, writes the counters and the
// record, and saves.
AppOpenCount UpdateAppOpenRecord(CalendarDate today, AppOpenTracker& tracker);
