/*
 * Converts between points in time and whole Unix seconds, the latter given as a number or as text.
 * Both readers share one range check, made before the seconds are added to the epoch, so the
 * microsecond arithmetic cannot overflow. They differ on input beyond that range: the number form
 * clamps, while the text form answers the caller's default.
 */
#include "utils/GameUtils/DateTimeExtension.h"

#include <charconv>
#include <string>

#include "engine/core/Log.h"

namespace NUX::GameUtils {

namespace {
using namespace std::chrono;

const DateTime kFirst = DateTime(sys_days(year(1) / 1 / 1));
const DateTime kLast = DateTime(sys_days(year(9999) / 12 / 31)) + hours(24) - microseconds(1);

bool InRange(int64_t seconds) {
    auto first = duration_cast<std::chrono::seconds>(kFirst - DateTimeExtension::epoch).count();
    auto last = duration_cast<std::chrono::seconds>(kLast - DateTimeExtension::epoch).count();
    return seconds >= first && seconds <= last;
}

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
} // namespace

int64_t DateTimeExtension::ToUnixTime(DateTime time) { return duration_cast<seconds>(time - epoch).count(); }

DateTime DateTimeExtension::FromUnixTime(int64_t unixTime) {
    if (!InRange(unixTime)) {
        engine::Log::Error("DateTimeExtension: " + std::to_string(unixTime) + " seconds is beyond the representable dates");
        return unixTime < 0 ? kFirst : kLast;
    }
    return epoch + seconds(unixTime);
}

DateTime DateTimeExtension::FromUnixTime(std::string_view unixTime, DateTime defaultTime) {
    while (!unixTime.empty() && IsSpace(unixTime.front())) unixTime.remove_prefix(1);
    while (!unixTime.empty() && IsSpace(unixTime.back())) unixTime.remove_suffix(1);
    // from_chars accepts a minus but no plus, so a plus is removed here. Without the check that
    // follows, "+-5" would be read as -5.
    if (!unixTime.empty() && unixTime.front() == '+') {
        unixTime.remove_prefix(1);
        if (!unixTime.empty() && unixTime.front() == '-') return defaultTime;
    }
    int64_t value = 0;
    auto [end, ec] = std::from_chars(unixTime.data(), unixTime.data() + unixTime.size(), value);
    // The end test refuses trailing text such as "12abc", and ec reports a number too large for 64
    // bits.
    if (unixTime.empty() || ec != std::errc() || end != unixTime.data() + unixTime.size()) return defaultTime;
    if (!InRange(value)) {
        engine::Log::Error("DateTimeExtension: " + std::string(unixTime) + " seconds is beyond the representable dates");
        return defaultTime;
    }
    return epoch + seconds(value);
}

} // namespace NUX::GameUtils
