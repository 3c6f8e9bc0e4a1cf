#pragma once
#include <chrono>
#include <cstdint>
#include <string_view>

namespace NUX::GameUtils {

// A point in civil time, counted in UTC, from the year 1 to the year 9999.
using DateTime = std::chrono::sys_time<std::chrono::microseconds>;

class DateTimeExtension {
public:
    static inline const DateTime epoch = DateTime(std::chrono::sys_days(std::chrono::year(1970) / 1 / 1));

    // Whole seconds since the epoch, truncated toward zero (dates before 1970 are negative).
    static int64_t ToUnixTime(DateTime time);
    // Seconds beyond the representable dates are clamped to the first or last one, and logged.
    static DateTime FromUnixTime(int64_t unixTime);
    // A decimal integer with an optional sign and white space around it; otherwise defaultTime.
    static DateTime FromUnixTime(std::string_view unixTime, DateTime defaultTime);
};

} // namespace NUX::GameUtils
