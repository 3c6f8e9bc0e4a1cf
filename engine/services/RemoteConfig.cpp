/*
 * Keeps three sets of values as text: defaults, the last fetched document and the active values.
 * FetchAsync obtains a document and Finish stores it as fetched; getters do not see it until
 * ActivateAsync copies it to active. GetValue looks in active first, then in defaults, and
 * ConfigValue converts the text when it is read. The state lives in a shared Core guarded by its
 * own mutex, while g_mutex guards only the default fetcher.
 */
#include "engine/services/RemoteConfig.h"

#include "engine/core/Log.h"
#include "engine/platform/AppConfig.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/services/ServiceSlot.h"

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string DefaultText(const ConfigDefault& v) {
    if (auto b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    if (auto i = std::get_if<int64_t>(&v)) return std::to_string(*i);
    // The JSON writer gives the shortest text that reads back as the same double, so 0.5 becomes
    // "0.5"; std::to_string would write "0.500000" and lose small values.
    if (auto d = std::get_if<double>(&v)) return nlohmann::json(*d).dump();
    return std::get<std::string>(v);
}

// The part of a source that may be shown in the log: scheme and host, never a path or query,
// which may carry a key.
std::string SourceForLog(const std::string& source) {
    size_t scheme = source.find("://");
    if (scheme == std::string::npos) return "a file";
    if (source.compare(0, scheme, "file") == 0) return "a file";
    // Searching from behind "://" keeps its own slashes from ending the host. If nothing follows
    // the host, npos keeps the whole string.
    size_t hostEnd = source.find_first_of("/?#", scheme + 3);
    return source.substr(0, hostEnd);
}

bool IsWebSource(const std::string& source) {
    return source.rfind("http://", 0) == 0 || source.rfind("https://", 0) == 0;
}

std::mutex g_mutex;
ServiceSlot<RemoteConfigService> g_slot;
WebFetcher g_defaultFetcher;

} // namespace

bool ConfigValue::BooleanValue() const {
    // The whole text must match, in either case: "Yes" is true, while " yes" and "2" are false.
    std::string t = Lower(text);
    return t == "1" || t == "true" || t == "t" || t == "yes" || t == "y" || t == "on";
}

double ConfigValue::DoubleValue() const {
    if (text.empty()) return 0;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // The number must reach the end of the text: "1.5" gives 1.5, but "1.5x" gives 0 rather than
    // its leading part.
    return end && *end == '\0' ? v : 0;
}

int64_t ConfigValue::LongValue() const {
    if (text.empty()) return 0;
    char* end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, 10);
    // Decimal digits only: "12" gives 12, while "1.5" stops at the point and gives 0. Values out
    // of range come back as the nearest long long limit, as strtoll defines.
    return end && *end == '\0' ? v : 0;
}

std::string ConfigInfo::TimeText(int64_t ms) {
    if (ms <= 0) return "never";
    // Whole seconds only; 1999 ms is shown as 1970-01-01 00:00:01 UTC.
    std::time_t t = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[64];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S UTC", &tm);
    return buf;
}

std::optional<std::map<std::string, std::string>> ParseRemoteConfigDocument(std::string_view text) {
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    // An "entries" member that is not an object does not count as a wrapper; it stays an ordinary
    // key of the document.
    if (doc.contains("entries") && doc["entries"].is_object()) doc = doc["entries"];
    std::map<std::string, std::string> values;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        // A null leaves its key out, so a default for that key still applies after activation.
        // {"a": true, "b": 3, "c": null} gives a = "true" and b = "3"; arrays and objects are kept
        // as their JSON text.
        if (it->is_null()) continue;
        if (it->is_string()) values[it.key()] = it->get<std::string>();
        else if (it->is_boolean()) values[it.key()] = it->get<bool>() ? "true" : "false";
        else values[it.key()] = it->dump();
    }
    return values;
}

// Tasks and timers hold this by shared_ptr, so they can still finish their work after the
// LocalRemoteConfig is gone. m guards the members that change; options is set in the constructor
// and only read afterwards.
struct LocalRemoteConfig::Core {
    mutable std::mutex m;
    Options options;
    WebFetcher fetcher;
    std::map<std::string, std::string> defaults, fetched, active;
    // Each successful fetch raises fetchedVersion. While it is above activeVersion, a document is
    // waiting to be activated.
    uint64_t fetchedVersion = 0, activeVersion = 0;
    ConfigInfo info;
    uint64_t fetchSerial = 0;

    // Ends one fetch exactly once, whichever comes first: the answer or the time-out.
    void Finish(uint64_t serial, const FetchResponse& r, TaskCompletionSource<void> tcs) {
        std::string failure;
        {
            std::lock_guard lock(m);
            // Of the answer and the time-out of one fetch, the later one finds the status no
            // longer Pending and returns without touching the result.
            if (serial != fetchSerial || info.lastFetchStatus != LastFetchStatus::Pending) return;
            std::optional<std::map<std::string, std::string>> values;
            // Parsing decides success together with r.ok. On failure fetched keeps the values of
            // the last good document, which can still be activated.
            if (r.ok) values = ParseRemoteConfigDocument(r.body);
            if (values) {
                fetched = std::move(*values);
                ++fetchedVersion;
                info.lastFetchStatus = LastFetchStatus::Success;
                info.lastFetchFailureReason = FetchFailureReason::Invalid;
                info.fetchTimeMs = NowMs();
            } else {
                info.lastFetchStatus = LastFetchStatus::Failure;
                if (r.status == 429) {
                    info.lastFetchFailureReason = FetchFailureReason::Throttled;
                    // With the default of 60 seconds, FetchAsync refuses new fetches for the next
                    // 60000 ms.
                    info.throttledEndTimeMs = NowMs() + static_cast<int64_t>(options.throttleSeconds * 1000);
                    failure = "throttled";
                } else {
                    info.lastFetchFailureReason = FetchFailureReason::Error;
                    failure = r.ok ? "the document is not a JSON object" : (r.error.empty() ? "no answer" : r.error);
                }
            }
        }
        // The lock is released by now, because code that reacts to the finished task may call
        // Info() or a getter, and both lock m again.
        if (failure.empty()) {
            tcs.SetResult();
        } else {
            Log::Warning("Remote configuration fetch from " + SourceForLog(options.source) + " failed: " + failure);
            tcs.SetException("fetch failed: " + failure);
        }
    }
};

RemoteConfigService& RemoteConfigService::Get() { return g_slot.GetOr<LocalRemoteConfig>(); }
void RemoteConfigService::Set(std::shared_ptr<RemoteConfigService> service) { g_slot.Set(std::move(service)); }

LocalRemoteConfig::Options LocalRemoteConfig::OptionsFromSettings() {
    Options o;
    o.source = AppConfig::GetString("servers.remoteConfig");
    o.timeoutSeconds = AppConfig::GetDouble("services.remoteConfigTimeoutSeconds", 10);
    return o;
}

LocalRemoteConfig::LocalRemoteConfig() : LocalRemoteConfig(OptionsFromSettings()) {}

LocalRemoteConfig::LocalRemoteConfig(Options options, WebFetcher fetcher) : core_(std::make_shared<Core>()) {
    core_->options = std::move(options);
    // The default fetcher is copied at construction, so a later SetDefaultFetcher does not reach
    // this object; SetFetcher does.
    if (!fetcher) {
        std::lock_guard lock(g_mutex);
        fetcher = g_defaultFetcher;
    }
    core_->fetcher = std::move(fetcher);
}

LocalRemoteConfig::~LocalRemoteConfig() = default;

void LocalRemoteConfig::SetFetcher(WebFetcher fetcher) {
    std::lock_guard lock(core_->m);
    core_->fetcher = std::move(fetcher);
}

void LocalRemoteConfig::SetDefaultFetcher(WebFetcher fetcher) {
    std::lock_guard lock(g_mutex);
    g_defaultFetcher = std::move(fetcher);
}

Task<void> LocalRemoteConfig::SetDefaultsAsync(std::map<std::string, ConfigDefault> defaults) {
    TaskCompletionSource<void> tcs;
    auto core = core_;
    TaskRunner::Run([core, defaults = std::move(defaults), tcs]() mutable {
        {
            std::lock_guard lock(core->m);
            // Merges into the existing defaults: a repeated key is overwritten, and keys missing
            // from this call stay. The values can be relied on only once the task has completed.
            for (auto& [k, v] : defaults) core->defaults[k] = DefaultText(v);
        }
        tcs.SetResult();
    });
    return tcs.GetTask();
}

Task<void> LocalRemoteConfig::FetchAsync(double maxAgeSeconds) {
    TaskCompletionSource<void> tcs;
    auto core = core_;
    uint64_t serial;
    std::string source;
    WebFetcher fetcher;
    double timeout;
    {
        std::lock_guard lock(core->m);
        int64_t now = NowMs();
        // The order of these checks matters: the switch comes first, then throttling, then the age
        // of the last document. During a throttle window a call therefore fails even if the cached
        // document is young enough. The early returns complete the task under the lock, which
        // cannot run a continuation because the task has not been handed out yet.
        if (!AppConfig::GetBool("services.remoteConfig", true)) {
            core->info.lastFetchStatus = LastFetchStatus::Failure;
            core->info.lastFetchFailureReason = FetchFailureReason::Error;
            tcs.SetException("remote configuration is switched off");
            return tcs.GetTask();
        }
        if (now < core->info.throttledEndTimeMs) {
            core->info.lastFetchStatus = LastFetchStatus::Failure;
            core->info.lastFetchFailureReason = FetchFailureReason::Throttled;
            tcs.SetException("fetch throttled");
            return tcs.GetTask();
        }
        // With maxAgeSeconds 3600 and a fetch 10 minutes ago, 600000 < 3600000 and the call
        // succeeds at once, leaving the status as it was. Before the first success fetchTimeMs is
        // 0, so there is nothing to reuse.
        if (maxAgeSeconds > 0 && core->info.fetchTimeMs > 0 && now - core->info.fetchTimeMs < maxAgeSeconds * 1000) {
            tcs.SetResult(); // the cached document is young enough
            return tcs.GetTask();
        }
        serial = ++core->fetchSerial;
        core->info.lastFetchStatus = LastFetchStatus::Pending;
        source = core->options.source;
        // Copied so that the fetcher runs without the lock; it may call finish directly, and
        // Finish locks m.
        fetcher = core->fetcher;
        timeout = core->options.timeoutSeconds;
    }

    auto finish = [core, serial, tcs](FetchResponse r) { core->Finish(serial, r, tcs); };
    // Started before the fetch and not cancelled by an answer; a time-out that comes after it is
    // dropped in Finish.
    TaskRunner::RunAfter(timeout, [finish] {
        FetchResponse r;
        r.timedOut = true;
        r.error = "timed out";
        finish(r);
    });

    if (source.empty()) {
        finish({false, 0, "", "no source is configured", false});
    } else if (IsWebSource(source)) {
        if (!fetcher) finish({false, 0, "", "no web fetcher is installed", false});
        else fetcher(source, timeout, finish);
    } else {
        std::string path = source.rfind("file://", 0) == 0 ? source.substr(7) : source;
        TaskRunner::Run([finish, path] {
            std::string full = !path.empty() && path.front() == '/' ? path : Paths::Join(Paths::AssetsDir(), path);
            auto text = Files::ReadText(full);
            if (text) finish({true, 200, *text, "", false});
            else finish({false, 404, "", "the file cannot be read", false});
        });
    }
    return tcs.GetTask();
}

Task<bool> LocalRemoteConfig::ActivateAsync() {
    TaskCompletionSource<bool> tcs;
    auto core = core_;
    TaskRunner::Run([core, tcs]() mutable {
        bool changed = false;
        {
            std::lock_guard lock(core->m);
            // A second activation without a new fetch in between skips the copy and answers false.
            // So does a new document with the same values, though its version is still taken over.
            if (core->fetchedVersion > core->activeVersion) {
                changed = core->active != core->fetched;
                core->active = core->fetched;
                core->activeVersion = core->fetchedVersion;
            }
        }
        tcs.SetResult(changed);
    });
    return tcs.GetTask();
}

ConfigInfo LocalRemoteConfig::Info() const {
    std::lock_guard lock(core_->m);
    return core_->info;
}

ConfigValue LocalRemoteConfig::GetValue(std::string_view key) const {
    std::lock_guard lock(core_->m);
    std::string k(key);
    // An active value wins even when its text is empty. Static marks a key found in neither map.
    if (auto it = core_->active.find(k); it != core_->active.end()) return {it->second, ConfigValueSource::Remote};
    if (auto it = core_->defaults.find(k); it != core_->defaults.end()) return {it->second, ConfigValueSource::Default};
    return {"", ConfigValueSource::Static};
}

std::vector<std::string> LocalRemoteConfig::Keys() const {
    std::lock_guard lock(core_->m);
    // The map serves as a sorted set, so a key in both maps is listed once. Keys that are fetched
    // but not yet activated are not included.
    std::map<std::string, int> all;
    for (auto& [k, v] : core_->defaults) all[k];
    for (auto& [k, v] : core_->active) all[k];
    std::vector<std::string> keys;
    for (auto& [k, v] : all) keys.push_back(k);
    return keys;
}

} // namespace engine
