/*
 * Joins the service layers to the platform's web requests, settings and network state. Remote
 * configuration and analytics are handed Fetch and Post, which queue their work for the main
 * thread, start the request there and pass the converted answer to the caller's continuation.
 * Reachability is either forced by a setting or left to the network layer, with an optional probe.
 */
#include "app/src/PlatformWiring.h"

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/platform/AppConfig.h"
#include "engine/platform/Network.h"
#include "engine/platform/WebRequest.h"
#include "engine/services/Analytics.h"
#include "engine/services/CrashReporter.h"
#include "engine/services/JsonEventLog.h"
#include "engine/services/RemoteConfig.h"
#include "engine/services/ServiceReachability.h"

namespace tinyvale::program {
namespace {

// A timeout is recognised only by the words "timed out" in the error text, so a change to that
// wording would turn it into an ordinary failure.
engine::FetchResponse ToFetch(const engine::WebResponse& r) {
    engine::FetchResponse out;
    out.ok = r.ok;
    out.status = static_cast<int>(r.status);
    out.body = r.text();
    out.error = r.error;
    out.timedOut = r.error.find("timed out") != std::string::npos;
    return out;
}

// Service continuations run on worker threads; requests start on the main thread.
void Fetch(const std::string& url, double timeout, std::function<void(engine::FetchResponse)> done) {
    engine::MainThreadQueue::Post([url, timeout, done = std::move(done)]() mutable {
        engine::WebOptions options;
        options.timeoutSeconds = timeout;
        engine::WebRequest::Get(url, options, [done = std::move(done)](const engine::WebResponse& r) { done(ToFetch(r)); });
    });
}

void Post(const std::string& url, const std::string& body, const std::string& contentType, double timeout,
          std::function<void(engine::FetchResponse)> done) {
    // The strings are captured by copy because the queued work can run after this call has
    // returned and the caller's references have ended.
    engine::MainThreadQueue::Post([=, done = std::move(done)]() mutable {
        engine::WebOptions options;
        options.timeoutSeconds = timeout;
        engine::WebRequest::Post(url, body, contentType, options,
                                 [done = std::move(done)](const engine::WebResponse& r) { done(ToFetch(r)); });
    });
}

void ConfigureReachability(bool headless) {
    // Headless runs read their own key, so they can be forced on or off line without touching
    // windowed runs. A value other than "reachable" or "none" acts as "auto".
    std::string mode = engine::AppConfig::GetString(headless ? "network.headlessReachability" : "network.reachability", "auto");
    if (mode == "reachable") engine::Network::SetReachabilityOverride(engine::NetworkReachability::Reachable);
    else if (mode == "none") engine::Network::SetReachabilityOverride(engine::NetworkReachability::NotReachable);
    else {
        engine::Network::SetReachabilityOverride(std::nullopt);
        std::string probe = engine::AppConfig::GetString("servers.connectivityProbe");
        if (!probe.empty()) {
            engine::ReachabilityProbe p;
            p.url = probe;
            engine::Network::ConfigureProbe(p);
        }
    }
    // Passes a question, not an answer: the state is looked up at each call, so later changes of
    // the network are seen.
    engine::ServiceReachability::Set([] { return engine::Network::IsReachable(); });
}

} // namespace

void WirePlatformServices(bool headless, bool logJson) {
    // Has to come before ConfigureReachability, which reads its mode and probe address from these
    // settings.
    engine::AppConfig::Load();
    engine::CrashReporter::Install();
    engine::JsonEventLog::SetStdoutEnabled(logJson);
    engine::LocalRemoteConfig::SetDefaultFetcher(Fetch);
    engine::LocalAnalytics::SetDefaultPoster(Post);
    ConfigureReachability(headless);
}

} // namespace tinyvale::program
