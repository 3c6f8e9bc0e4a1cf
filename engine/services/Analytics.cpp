/*
 * Carries each analytics event from the caller to a local file, the JSON event log and, when an
 * address and a poster are present, a web collector. LocalAnalytics::LogEvent builds one JSON
 * object and sends the same text to both file and collector. The default poster is shared by the
 * whole program under a mutex and copied into each LocalAnalytics at construction.
 * RecordingAnalytics keeps events in memory behind its own lock instead.
 */
#include "engine/services/Analytics.h"

#include "engine/core/Log.h"
#include "engine/platform/AppConfig.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/services/JsonEventLog.h"
#include "engine/services/ServiceSlot.h"

#include <chrono>
#include <fstream>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

ServiceSlot<AnalyticsService> g_slot;
std::mutex g_posterMutex;
WebPoster g_defaultPoster;

nlohmann::ordered_json ToJson(const AnalyticsEvent& event) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    // The visit stores each value under its own JSON type, so a whole number stays a number and
    // isn't quoted. When two parameters share a name, the later value replaces the earlier one.
    for (auto& p : event.parameters) std::visit([&](auto& v) { params[p.name] = v; }, p.value);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
    return {{"type", "analytics"}, {"event", event.name}, {"params", params}, {"timeMs", ms.count()}};
}

} // namespace

AnalyticsService& AnalyticsService::Get() { return g_slot.GetOr<LocalAnalytics>(); }
void AnalyticsService::Set(std::shared_ptr<AnalyticsService> service) { g_slot.Set(std::move(service)); }

LocalAnalytics::LocalAnalytics(std::string path)
    : path_(path.empty() ? Paths::Join(Paths::DataDir(), "analytics/events.jsonl") : std::move(path)) {
    // SetDefaultPoster may run on another thread, hence the lock. The copy is taken once: changing
    // the default afterwards leaves this object's poster as it was.
    std::lock_guard lock(g_posterMutex);
    poster_ = g_defaultPoster;
}

void LocalAnalytics::SetDefaultPoster(WebPoster poster) {
    std::lock_guard lock(g_posterMutex);
    g_defaultPoster = std::move(poster);
}

void LocalAnalytics::LogEvent(const AnalyticsEvent& event) {
    // Read again for each event, so a change of the setting takes effect without a new service
    // object.
    if (!AppConfig::GetBool("services.analytics", true)) return;
    if (event.name.empty()) {
        Log::Warning("Analytics event without a name dropped");
        return;
    }
    auto line = ToJson(event);
    JsonEventLog::Emit(line);
    // The indent of -1 keeps the event on one line, which the one-event-per-line file depends on.
    // With the replace handler, invalid UTF-8 becomes a replacement character; the default handler
    // would throw out of LogEvent.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    Files::MakeDirs(Paths::DirName(path_));
    std::ofstream out(path_, std::ios::app | std::ios::binary);
    out << text << '\n';
    std::string collector = AppConfig::GetString("servers.analyticsCollector");
    if (!collector.empty() && poster_) {
        // Delivery is best effort: a failure is logged once and the event is not sent again.
        poster_(collector, text, "application/json", 10, [warned = warnedPost_](FetchResponse r) {
            // The callback owns a share of the flag and never touches this object, so it may
            // arrive after the service is gone. exchange returns the old value, so only the first
            // failure logs, even if two replies come at once.
            if (!r.ok && !warned->exchange(true)) Log::Warning("Analytics events cannot reach the collector: " + r.error);
        });
    }
    if (!out && !warnedWrite_) {
        warnedWrite_ = true;
        Log::Warning("Analytics events cannot be written to " + path_);
    }
}

void RecordingAnalytics::LogEvent(const AnalyticsEvent& event) {
    std::lock_guard lock(m_);
    events_.push_back(event);
}

std::vector<AnalyticsEvent> RecordingAnalytics::Events() const {
    // The copy is made under the lock, so the caller can walk the result while other threads keep
    // logging.
    std::lock_guard lock(m_);
    return events_;
}

std::vector<std::string> RecordingAnalytics::Names() const {
    std::lock_guard lock(m_);
    std::vector<std::string> names;
    for (auto& e : events_) names.push_back(e.name);
    return names;
}

void RecordingAnalytics::Clear() {
    std::lock_guard lock(m_);
    events_.clear();
}

} // namespace engine
