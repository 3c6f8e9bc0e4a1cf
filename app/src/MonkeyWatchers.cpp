/*
 * Holds the small detectors behind the run's checks, together with the sentinel values written to
 * the stored settings. The Observe methods compare the current reading with remembered state and
 * return true only on the call where a problem is first noticed, so a lasting fault is not
 * reported on each frame. FailureLogWatch works the other way round: a log sink collects lines as
 * they arrive, and Take hands them over.
 */
#include "app/src/MonkeyWatchers.h"

#include <algorithm>
#include <cmath>

#include "core/AppOpenTracker.h"
#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

namespace tinyvale::program {

// A link counts as ungated when no gate was passed since the previous call and the panel was
// closed in both. Links going from 2 to 3 with gates staying at 1 returns true; with gates going
// from 1 to 2 it returns false. The baselines move on every call, so the same link is not reported
// twice.
bool LinkGateWatch::Observe(size_t linksRecorded, int gatesPassed, bool panelOpen) {
    // A panel button closes the panel in the frame it opens its link.
    bool ungated = linksRecorded > links_ && gatesPassed == gates_ && !panelOpen && !panelWasOpen_;
    links_ = linksRecorded;
    gates_ = gatesPassed;
    panelWasOpen_ = panelOpen;
    return ungated;
}

bool TouchBlockWatch::Observe(float now, bool blocked, bool inTransition) {
    // Any unblocked or transition frame clears the timer and allows a new report, so only an
    // unbroken block adds up.
    if (!blocked || inTransition) {
        since_ = -1;
        reported_ = false;
        return false;
    }
    if (since_ < 0) since_ = now;
    if (reported_ || now - since_ <= limit_) return false;
    reported_ = true;
    return true;
}

bool ObjectGrowthWatch::Observe(const std::string& place, size_t count) {
    // The first visit to a place stores its count as the baseline and passes; later visits do not
    // move it.
    auto [it, first] = seen_.try_emplace(place, Seen{count, false});
    if (first || it->second.reported) return false;
    // Allows growth of half the first count, but at least 100, so small screens do not fail over a
    // few objects: 80 allows up to 180, and 1000 up to 1500.
    const size_t limit = it->second.first + std::max<size_t>(100, it->second.first / 2);
    if (count <= limit) return false;
    it->second.reported = true;
    return true;
}

size_t ObjectGrowthWatch::FirstCount(const std::string& place) const {
    auto it = seen_.find(place);
    return it == seen_.end() ? 0 : it->second.first;
}

// The mask clears the sign bit, so the value cannot equal the -1 that Verify uses as its default
// for a missing key.
int SettingsSentinels::IntFor(int round) const { return static_cast<int>((seed_ * 2654435761u + unsigned(round)) & 0x7fffffff); }
// Quarters plus eighths are exact in binary for ordinary round numbers, which is why Verify can
// compare with !=. Seed 12345 in round 2 gives 0.5 + 43.125 = 43.625.
float SettingsSentinels::FloatFor(int round) const { return float(round) * 0.25f + float(seed_ % 1000) / 8.f; }
std::string SettingsSentinels::TextFor(int round) const {
    // Quotes, a non-ASCII letter and a newline: the stored text must come back byte for byte.
    return "seed " + std::to_string(seed_) + " round " + std::to_string(round) + " \"\xC3\xA9t\xC3\xA9\"\n";
}

void SettingsSentinels::Write(int round) {
    round_ = round;
    engine::Settings::SetInt(kIntKey, IntFor(round));
    engine::Settings::SetFloat(kFloatKey, FloatFor(round));
    engine::Settings::SetString(kStringKey, TextFor(round));
}

std::vector<std::string> SettingsSentinels::Verify() const {
    std::vector<std::string> out;
    // A negative round means nothing has been written yet, so there is nothing to compare.
    if (round_ < 0) return out;
    int i = engine::Settings::GetInt(kIntKey, -1);
    if (i != IntFor(round_))
        out.push_back(std::string(kIntKey) + " reads " + std::to_string(i) + ", not " + std::to_string(IntFor(round_)));
    float f = engine::Settings::GetFloat(kFloatKey, -1.f);
    if (f != FloatFor(round_))
        out.push_back(std::string(kFloatKey) + " reads " + std::to_string(f) + ", not " + std::to_string(FloatFor(round_)));
    std::string s = engine::Settings::GetString(kStringKey, "<missing>");
    if (s != TextFor(round_)) out.push_back(std::string(kStringKey) + " reads \"" + s + "\", not what was written");
    return out;
}

std::vector<std::string> CheckStoredAppRecords() {
    std::vector<std::string> out;
    // A missing key is no failure; only a record that exists must parse.
    if (engine::Settings::HasKey("AppOpenData") && !ParseAppOpenTracker(engine::Settings::GetString("AppOpenData")))
        out.push_back("the stored app-open record (AppOpenData) no longer parses");
    // Counters the app only ever raises.
    for (const char* key : {"OpenCount", "Appcount", "UniqueDayCount"})
        if (engine::Settings::HasKey(key) && engine::Settings::GetInt(key, -1) < 0)
            out.push_back(std::string("the stored counter ") + key + " is not a count");
    return out;
}

namespace {
// Outside trouble that headless runs meet on purpose: no network, house ads that do not fill,
// consent forms that cannot be reached.
constexpr std::string_view kBenign[] = {
    "Banner view failed to load an ad",
    "Consent information could not be updated",
    "The consent form failed",
    "Error showing privacy options form",
};
} // namespace

bool FailureLogWatch::IsBenign(std::string_view message) {
    for (auto b : kBenign)
        if (message.find(b) != std::string_view::npos) return true;
    return false;
}

FailureLogWatch::FailureLogWatch() {
    // The sink captures this, so the object must stay at one address until the destructor removes
    // the sink. The message is copied into pending_ because a string_view does not own its text.
    sink_ = engine::Log::AddSink([this](engine::LogLevel level, std::string_view message) {
        if (level != engine::LogLevel::Error || IsBenign(message)) return;
        std::lock_guard lock(mutex_);
        pending_.emplace_back(message);
    });
}

FailureLogWatch::~FailureLogWatch() { engine::Log::RemoveSink(sink_); }

std::vector<std::string> FailureLogWatch::Take() {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    // Swapping under the lock empties pending_ in one step, so a line logged meanwhile waits for
    // the next Take.
    out.swap(pending_);
    return out;
}

std::string MonkeyTally::Summary() const { return std::to_string(passed) + " passed, " + std::to_string(failed) + " failed"; }

} // namespace tinyvale::program
