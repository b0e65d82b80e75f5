#pragma once
#include <optional>
#include <string>

namespace morvane::platform {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// Whether the network can be reached. The desktop answers the local network while an interface
// other than loopback is up; --offline and tests force an answer.
class Reachability {
public:
    static NetworkReachability Status();
    // A host on this machine (loopback) is reachable unless forced off, with or without a network.
    static bool ReachableFor(const std::string& url);
    static void Force(std::optional<NetworkReachability> status);
};

} // namespace morvane::platform
