#include "core/AppOpenTracker.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

namespace {

constexpr const char* kRecordKey = "AppOpenData";

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

} // namespace

std::optional<CalendarDate> ParseIsoDate(std::string_view t) {
    if (t.size() != 10 || t[4] != '-' || t[7] != '-') return std::nullopt;
    auto number = [&](size_t from, size_t len, int& out) {
        out = 0;
        for (size_t i = from; i < from + len; ++i) {
            if (t[i] < '0' || t[i] > '9') return false;
            out = out * 10 + (t[i] - '0');
        }
        return true;
    };
    CalendarDate d;
    if (!number(0, 4, d.year) || !number(5, 2, d.month) || !number(8, 2, d.day)) return std::nullopt;
    if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > DaysInMonth(d.year, d.month))
        return std::nullopt;
    return d;
}

std::string FormatIsoDate(CalendarDate d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
    return buf;
}

long long DaysSinceEpoch(CalendarDate date) {
    // Howard Hinnant's days_from_civil.
    long long y = date.year - (date.month <= 2 ? 1 : 0);
    long long era = (y >= 0 ? y : y - 399) / 400;
    long long yoe = y - era * 400;
    long long mp = (date.month + 9) % 12;
    long long doy = (153 * mp + 2) / 5 + date.day - 1;
    long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

CalendarDate LocalToday() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::optional<AppOpenTracker> ParseAppOpenTracker(std::string_view text) {
    auto doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    AppOpenTracker tracker;
    auto it = doc.find("dailyData");
    if (it == doc.end() || !it->is_array()) return tracker;
    for (const auto& e : *it) {
        if (!e.is_object()) continue;
        auto date = e.find("date");
        if (date == e.end() || !date->is_string()) continue;
        auto count = e.find("count");
        int n = count != e.end() && count->is_number_integer() ? count->get<int>() : 0;
        tracker.dailyData.push_back({date->get<std::string>(), n});
    }
    return tracker;
}

std::string ToJson(const AppOpenTracker& tracker) {
    nlohmann::json days = nlohmann::json::array();
    for (const auto& d : tracker.dailyData) days.push_back({{"date", d.date}, {"count", d.count}});
    return nlohmann::json{{"dailyData", days}}.dump();
}

AppOpenCount CountOpen(AppOpenTracker& tracker, CalendarDate today) {
    AppOpenCount result;
    const std::string todayText = FormatIsoDate(today);
    if (!tracker.dailyData.empty()) {
        std::optional<long long> earliest;
        for (const auto& d : tracker.dailyData)
            if (auto parsed = ParseIsoDate(d.date)) {
                long long days = DaysSinceEpoch(*parsed);
                if (!earliest || days < *earliest) earliest = days;
            }
        // A clock set back before every tracked day still counts today as one day.
        long long span = earliest ? DaysSinceEpoch(today) - *earliest + 1 : 1;
        result.uniqueDayCount = static_cast<int>(std::clamp<long long>(span, 1, INT32_MAX));
        result.dayCountUser = static_cast<int>(tracker.dailyData.size()) + 1;
    }
    auto it = std::find_if(tracker.dailyData.begin(), tracker.dailyData.end(),
                           [&](const DailyAppOpenData& d) { return d.date == todayText; });
    if (it != tracker.dailyData.end()) ++it->count;
    else tracker.dailyData.push_back({todayText, 1});
    return result;
}

AppOpenCount UpdateAppOpenRecord(CalendarDate today, AppOpenTracker& tracker) {
    tracker = AppOpenTracker{};
    if (engine::Settings::HasKey(kRecordKey)) {
        auto stored = ParseAppOpenTracker(engine::Settings::GetString(kRecordKey));
        if (stored) tracker = std::move(*stored);
        else engine::Log::Error("The stored app-open record is not readable; starting a new one");
    }
    AppOpenCount count = CountOpen(tracker, today);
    engine::Settings::SetInt("UniqueDayCount", count.uniqueDayCount);
    if (count.dayCountUser) {
        engine::Log::Info("Total Unique Days Tracked: " + std::to_string(count.uniqueDayCount));
        engine::Settings::SetInt("DayCountUser", *count.dayCountUser);
        engine::Log::Info("Total user Days Tracked: " + std::to_string(*count.dayCountUser));
    }
    engine::Settings::SetString(kRecordKey, ToJson(tracker));
    engine::Settings::Save();
    return count;
}
