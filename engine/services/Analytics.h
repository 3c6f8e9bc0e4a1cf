#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/services/WebFetcher.h"

namespace engine {

// One event parameter: a name with a text, a whole number or a double value.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, int64_t, double> value;

    AnalyticsParameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
    AnalyticsParameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
    AnalyticsParameter(std::string n, int64_t v) : name(std::move(n)), value(v) {}
    AnalyticsParameter(std::string n, int v) : name(std::move(n)), value(static_cast<int64_t>(v)) {}
    AnalyticsParameter(std::string n, double v) : name(std::move(n)), value(v) {}
    bool operator==(const AnalyticsParameter&) const = default;
};

struct AnalyticsEvent {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
};

// The analytics service: events with a name and an ordered list of parameters. Delivery is the
// service's concern; callers get no result. Main thread.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    virtual void LogEvent(const AnalyticsEvent& event) = 0;

    void LogEvent(std::string_view name) { LogEvent(AnalyticsEvent{std::string(name), {}}); }
    void LogEvent(std::string_view name, std::string_view parameter, std::string_view value) {
        LogEvent(AnalyticsEvent{std::string(name), {{std::string(parameter), std::string(value)}}});
    }
    void LogEvent(std::string_view name, std::string_view parameter, double value) {
        LogEvent(AnalyticsEvent{std::string(name), {{std::string(parameter), value}}});
    }
    void LogEvent(std::string_view name, std::string_view parameter, int64_t value) {
        LogEvent(AnalyticsEvent{std::string(name), {{std::string(parameter), value}}});
    }
    void LogEvent(std::string_view name, std::string_view parameter, int value) {
        LogEvent(name, parameter, static_cast<int64_t>(value));
    }
    void LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) {
        LogEvent(AnalyticsEvent{std::string(name), std::move(parameters)});
    }

    // The app-wide service: a LocalAnalytics unless Set chose another.
    static AnalyticsService& Get();
    static void Set(std::shared_ptr<AnalyticsService> service);
};

// Writes each event as a JSON line to a file in the data folder (and to the JSON event stream when
// that is on), and posts it to the "servers.analyticsCollector" address when one is set and a
// poster is installed. Switched off by the "services.analytics" setting.
class LocalAnalytics : public AnalyticsService {
public:
    // Empty path: DataDir()/analytics/events.jsonl.
    explicit LocalAnalytics(std::string path = "");
    void LogEvent(const AnalyticsEvent& event) override;
    using AnalyticsService::LogEvent;
    const std::string& path() const { return path_; }

    // The web seam for the collector; analytics made later (e.g. by Get()) take the default one.
    void SetPoster(WebPoster poster) { poster_ = std::move(poster); }
    static void SetDefaultPoster(WebPoster poster);

private:
    std::string path_;
    WebPoster poster_;
    bool warnedWrite_ = false;
    std::shared_ptr<std::atomic<bool>> warnedPost_ = std::make_shared<std::atomic<bool>>(false);
};

// Keeps events in memory, for tests.
class RecordingAnalytics : public AnalyticsService {
public:
    void LogEvent(const AnalyticsEvent& event) override;
    using AnalyticsService::LogEvent;
    std::vector<AnalyticsEvent> Events() const;
    std::vector<std::string> Names() const;
    void Clear();

private:
    mutable std::mutex m_;
    std::vector<AnalyticsEvent> events_;
};

} // namespace engine
