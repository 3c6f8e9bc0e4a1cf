// The stored app-open record ("AppOpenData"): any text parses or gives nothing; a parsed record
// counts an open with a sane day count and writes back text that reads again.
#include "FuzzSupport.h"
#include "core/AppOpenTracker.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    std::string_view text = fuzz::Text(data, size);
    if (size >= 10) (void)ParseIsoDate(text.substr(0, 10));
    auto tracker = ParseAppOpenTracker(text);
    if (!tracker) return 0;
    for (const auto& day : tracker->dailyData)
        if (auto date = ParseIsoDate(day.date)) FUZZ_CHECK(FormatIsoDate(*date) == day.date);
    size_t before = tracker->dailyData.size();
    AppOpenCount count = CountOpen(*tracker, CalendarDate{2026, 12, 25});
    FUZZ_CHECK(count.uniqueDayCount >= 1);
    FUZZ_CHECK(tracker->dailyData.size() == before || tracker->dailyData.size() == before + 1);
    auto again = ParseAppOpenTracker(ToJson(*tracker));
    FUZZ_CHECK(again && again->dailyData.size() == tracker->dailyData.size());
    return 0;
}
