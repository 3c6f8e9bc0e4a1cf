#pragma once
#include <functional>

namespace engine {

// Whether the outside network can be reached, as the local services see it: house ads fail their
// loads while it cannot. The program installs the platform's answer; until then it is reachable.
class ServiceReachability {
public:
    static void Set(std::function<bool()> reachable);
    static bool Reachable();
};

} // namespace engine
