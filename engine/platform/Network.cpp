/*
 * Answers whether the network is reachable, from a forced answer, a web probe or the state of the
 * local interfaces, in that order. Network::Reachability does not wait for a probe: it starts one
 * when the stored answer has aged, returns what is known, and the response callback stores the
 * result for later calls. One mutex guards the shared state, and a generation number ties each
 * probe to the configuration that started it.
 */
#include "engine/platform/Network.h"

#include "engine/core/Log.h"
#include "engine/platform/Url.h"
#include "engine/platform/WebRequest.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdint>
#include <mutex>

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// `last` is empty until a first answer arrives, and `lastAt` has meaning only while `last` is set.
struct ReachabilityState {
    std::mutex mutex;
    std::optional<NetworkReachability> override;
    ReachabilityProbe probe;
    std::optional<NetworkReachability> last;
    Clock::time_point lastAt;
    WebRequestHandle inFlight;
    // Probe answers from before a Reset or a new configuration are ignored.
    uint64_t generation = 0;
};

ReachabilityState& State() {
    static ReachabilityState state;
    return state;
}

bool NonLoopbackInterfaceUp() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* it = list; it && !up; it = it->ifa_next) {
        // An interface can be listed without an address, so this comes before the family is read.
        if (!it->ifa_addr) continue;
        int family = it->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        unsigned flags = it->ifa_flags;
        // One running, non-loopback interface with an IP address is enough and ends the loop. It
        // shows a local link, not that the internet answers.
        up = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return up;
}

const char* Name(NetworkReachability answer) {
    return answer == NetworkReachability::Reachable ? "reachable" : "not reachable";
}

// Caller holds the mutex.
void Record(ReachabilityState& state, NetworkReachability answer) {
    if (state.last != answer) Log::Info(std::string("network ") + Name(answer));
    state.last = answer;
    state.lastAt = Clock::now();
}

bool Stale(const ReachabilityState& state) {
    if (!state.last) return true;
    // A steady clock keeps the age right when the wall clock is changed. With recheckSeconds at
    // 10, an answer 9.9 seconds old is kept and one of 10 is stale.
    std::chrono::duration<double> age = Clock::now() - state.lastAt;
    return age.count() >= state.probe.recheckSeconds;
}

// Caller holds the mutex.
void StartProbe(ReachabilityState& state) {
    WebOptions options;
    options.timeoutSeconds = state.probe.timeoutSeconds;
    options.maxRedirects = 2;
    options.maxBodyBytes = 64u << 10;
    // Captured by value: a probe started at generation 0 is dropped if ConfigureProbe has since
    // raised the number to 1.
    uint64_t generation = state.generation;
    state.inFlight = WebRequest::Get(state.probe.url, options, [generation](const WebResponse& response) {
        ReachabilityState& s = State();
        std::lock_guard lock(s.mutex);
        if (generation != s.generation) return;
        // Any HTTP answer, even an error page, means the network carried it.
        Record(s, response.status > 0 ? NetworkReachability::Reachable : NetworkReachability::NotReachable);
    });
}

} // namespace

NetworkReachability Network::Reachability() {
    ReachabilityState& state = State();
    std::lock_guard lock(state.mutex);
    // Leaves the stored answer alone, so lifting the override brings it back into use.
    if (state.override) return *state.override;
    if (state.probe.url.empty()) {
        if (Stale(state))
            Record(state, NonLoopbackInterfaceUp() ? NetworkReachability::Reachable : NetworkReachability::NotReachable);
    } else if (Stale(state) && state.inFlight.IsDone()) {
        StartProbe(state);
    }
    // While a probe runs this is the previous answer, however old, or NotReachable before the
    // first one.
    return state.last.value_or(NetworkReachability::NotReachable);
}

void Network::ConfigureProbe(const ReachabilityProbe& probe) {
    ReachabilityState& state = State();
    std::lock_guard lock(state.mutex);
    state.inFlight.Cancel();
    state.inFlight = {};
    state.probe = probe;
    // With no stored answer the next Reachability call counts as stale and checks at once under
    // the new settings.
    state.last.reset();
    ++state.generation;
    if (!probe.url.empty()) Log::Info("network probe set to " + UrlForLog(probe.url));
}

void Network::SetReachabilityOverride(std::optional<NetworkReachability> answer) {
    ReachabilityState& state = State();
    std::lock_guard lock(state.mutex);
    state.override = answer;
}

void Network::Reset() {
    ReachabilityState& state = State();
    std::lock_guard lock(state.mutex);
    state.inFlight.Cancel();
    state.inFlight = {};
    // Reset drops the override too, which ConfigureProbe keeps.
    state.override.reset();
    state.probe = ReachabilityProbe();
    state.last.reset();
    ++state.generation;
}

} // namespace engine
