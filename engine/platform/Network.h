#pragma once
#include <optional>
#include <string>

namespace engine {

enum class NetworkReachability { NotReachable, Reachable };

struct ReachabilityProbe {
    // Any HTTP answer from here counts as reachable. Empty: reachable when a network
    // interface other than loopback is up.
    std::string url;
    double timeoutSeconds = 2.0;
    // How long an answer is trusted before the next call starts a fresh probe.
    double recheckSeconds = 5.0;
};

// Whether the internet looks reachable. Never blocks: the answer is the last one known, and a
// probe runs in the background (results arrive through the main-thread queue). Until the first
// probe answers, the network counts as not reachable.
class Network {
public:
    static NetworkReachability Reachability();
    static bool IsReachable() { return Reachability() == NetworkReachability::Reachable; }

    static void ConfigureProbe(const ReachabilityProbe& probe);
    // A fixed answer (tests, or a setting); std::nullopt goes back to probing.
    static void SetReachabilityOverride(std::optional<NetworkReachability> answer);

    // Forgets the override, the probe settings and the last answer.
    static void Reset();
};

} // namespace engine
