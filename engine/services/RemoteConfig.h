#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/services/Task.h"
#include "engine/services/WebFetcher.h"

namespace engine {

enum class ConfigValueSource { Static, Default, Remote };

// A remote-configuration value as text, read as the type the caller wants. Text that does not
// read as that type gives false / 0.
struct ConfigValue {
    std::string text;
    ConfigValueSource source = ConfigValueSource::Static;

    bool BooleanValue() const;
    const std::string& StringValue() const { return text; }
    double DoubleValue() const;
    int64_t LongValue() const;
};

enum class LastFetchStatus { Success, Failure, Pending };
// Invalid: neither throttled nor an error (no fetch failed yet).
enum class FetchFailureReason { Invalid, Throttled, Error };

struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    int64_t fetchTimeMs = 0;         // last successful fetch, ms since 1970 (0: never)
    int64_t throttledEndTimeMs = 0;  // fetches fail as throttled until then
    static std::string TimeText(int64_t ms); // "2026-12-25 21:30:00 UTC"; "never" for 0
};

using ConfigDefault = std::variant<bool, int64_t, double, std::string>;

// The remote-configuration service: in-app defaults, a fetched document, and the active values
// that getters read. The asynchronous calls complete on worker threads; their continuations run
// there too (see Task). Getters are safe from any thread.
class RemoteConfigService {
public:
    virtual ~RemoteConfigService() = default;
    virtual Task<void> SetDefaultsAsync(std::map<std::string, ConfigDefault> defaults) = 0;
    // Fetches unless a successful fetch is younger than `maxAgeSeconds` (0: always fetch).
    // The task faults when the fetch fails; Info() then says why.
    virtual Task<void> FetchAsync(double maxAgeSeconds) = 0;
    // Makes the last fetched values active; true when that changed anything.
    virtual Task<bool> ActivateAsync() = 0;
    virtual ConfigInfo Info() const = 0;
    virtual ConfigValue GetValue(std::string_view key) const = 0;
    virtual std::vector<std::string> Keys() const = 0;

    bool GetBool(std::string_view key) const { return GetValue(key).BooleanValue(); }
    std::string GetString(std::string_view key) const { return GetValue(key).text; }
    double GetDouble(std::string_view key) const { return GetValue(key).DoubleValue(); }
    int64_t GetLong(std::string_view key) const { return GetValue(key).LongValue(); }

    // The app-wide service: a LocalRemoteConfig on the settings unless Set chose another.
    static RemoteConfigService& Get();
    static void Set(std::shared_ptr<RemoteConfigService> service);
};

// Reads the document from a URL through the installed web fetcher, or from a file: a path or
// "file://path", relative paths inside the assets folder. The document is a JSON object of
// key -> value, or {"entries": {...}}. An answer 429 counts as throttling.
class LocalRemoteConfig : public RemoteConfigService {
public:
    struct Options {
        std::string source;           // URL or file
        double timeoutSeconds = 10;
        double throttleSeconds = 60;  // how long a 429 answer throttles
    };
    // Options from the settings file ("servers.remoteConfig", "services.remoteConfigTimeoutSeconds").
    static Options OptionsFromSettings();

    LocalRemoteConfig();
    explicit LocalRemoteConfig(Options options, WebFetcher fetcher = {});
    ~LocalRemoteConfig() override;

    // The web seam: how http(s) documents are fetched. Without one, such fetches fail.
    void SetFetcher(WebFetcher fetcher);
    static void SetDefaultFetcher(WebFetcher fetcher); // used by services made later, e.g. by Get()

    Task<void> SetDefaultsAsync(std::map<std::string, ConfigDefault> defaults) override;
    Task<void> FetchAsync(double maxAgeSeconds) override;
    Task<bool> ActivateAsync() override;
    ConfigInfo Info() const override;
    ConfigValue GetValue(std::string_view key) const override;
    std::vector<std::string> Keys() const override;

private:
    struct Core;
    std::shared_ptr<Core> core_;
};

// Text form of a JSON document's values, as the service keeps them; nothing when the text is not
// a JSON object. Exposed for tests and tools.
std::optional<std::map<std::string, std::string>> ParseRemoteConfigDocument(std::string_view text);

} // namespace engine
